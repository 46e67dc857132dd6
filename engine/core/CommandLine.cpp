#include "engine/core/CommandLine.h"

#include <algorithm>

namespace Engine {

CommandLine::CommandLine(std::string program, std::string summary)
    : program_(std::move(program)), summary_(std::move(summary)) {}

void CommandLine::AddFlag(std::string name, std::string help) {
    definitions_.push_back({std::move(name), {}, std::move(help)});
}

void CommandLine::AddOption(std::string name, std::string value_name, std::string help) {
    definitions_.push_back({std::move(name), std::move(value_name), std::move(help)});
}

const CommandLine::Definition* CommandLine::Find(std::string_view name) const {
    for (const Definition& definition : definitions_)
        if (definition.name == name)
            return &definition;
    return nullptr;
}

bool CommandLine::Parse(int argc, const char* const* argv) {
    given_.clear();
    error_.clear();
    for (int i = 1; i < argc; ++i) {
        const std::string_view argument = argv[i];
        if (!argument.starts_with("--") || argument.size() == 2) {
            error_ = "unexpected argument '" + std::string(argument) + "'";
            return false;
        }
        const std::size_t equals = argument.find('=');
        const std::string_view name =
            argument.substr(2, equals == std::string_view::npos ? argument.npos : equals - 2);
        const Definition* definition = Find(name);
        if (definition == nullptr) {
            error_ = "unknown option '--" + std::string(name) + "'";
            return false;
        }
        std::string value;
        if (definition->value_name.empty()) {
            if (equals != std::string_view::npos) {
                error_ = "'--" + definition->name + "' takes no value";
                return false;
            }
        } else if (equals != std::string_view::npos) {
            value = argument.substr(equals + 1);
        } else if (i + 1 < argc) {
            value = argv[++i];
        } else {
            error_ = "'--" + definition->name + "' needs a value (" + definition->value_name + ")";
            return false;
        }
        std::erase_if(given_, [&](const Given& given) { return given.name == definition->name; });
        given_.push_back({definition->name, std::move(value)});
    }
    return true;
}

bool CommandLine::Has(std::string_view name) const {
    return Value(name) != nullptr;
}

const std::string* CommandLine::Value(std::string_view name) const {
    for (const Given& given : given_)
        if (given.name == name)
            return &given.value;
    return nullptr;
}

std::string CommandLine::Help() const {
    std::string text = "Usage: " + program_ + " [options]\n\n" + summary_ + "\n\nOptions:\n";
    std::size_t width = 0;
    auto label = [](const Definition& d) {
        return "--" + d.name + (d.value_name.empty() ? "" : " " + d.value_name);
    };
    for (const Definition& definition : definitions_)
        width = std::max(width, label(definition).size());
    for (const Definition& definition : definitions_) {
        const std::string left = label(definition);
        text += "  " + left + std::string(width - left.size() + 2, ' ') + definition.help + "\n";
    }
    return text;
}

}  // namespace Engine
