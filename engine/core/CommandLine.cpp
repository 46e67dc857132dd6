/*
 * Works on two tables: the definitions made by the Add calls, and the given values, which each
 * Parse rebuilds from nothing. Parse looks up each option among the definitions and keeps its
 * values as text under the defined name, while Has and Value both go through Values. Definitions
 * must therefore be added before Parse, and pointers into the given values last only until the
 * next one.
 */
#include "engine/core/CommandLine.h"

#include <algorithm>

namespace Engine {

CommandLine::CommandLine(std::string program, std::string summary)
    : program_(std::move(program)), summary_(std::move(summary)) {}

void CommandLine::AddFlag(std::string name, std::string help) {
    // The value count of 0 is what marks a flag in Parse, and the empty value name keeps its Help
    // label to the bare name.
    definitions_.push_back({std::move(name), {}, std::move(help), 0});
}

void CommandLine::AddOption(std::string name, std::string value_name, std::string help, int value_count) {
    definitions_.push_back({std::move(name), std::move(value_name), std::move(help), value_count});
}

void CommandLine::AddRepeatedOption(std::string name,
                                    std::string value_name,
                                    std::string help,
                                    int value_count) {
    definitions_.push_back({std::move(name), std::move(value_name), std::move(help), value_count, true});
}

// Names are compared whole and without the dashes; if a name was defined twice, the first
// definition wins.
const CommandLine::Definition* CommandLine::Find(std::string_view name) const {
    for (const Definition& definition : definitions_)
        if (definition.name == name)
            return &definition;
    return nullptr;
}

bool CommandLine::Parse(int argc, const char* const* argv) {
    // After a failed Parse the options read before the bad argument remain here, so the result
    // must be checked before the values are used.
    given_.clear();
    error_.clear();
    for (int i = 1; i < argc; ++i) {
        const std::string_view argument = argv[i];
        // A bare "--" is refused as well, as it carries no name.
        if (!argument.starts_with("--") || argument.size() == 2) {
            error_ = "unexpected argument '" + std::string(argument) + "'";
            return false;
        }
        const std::size_t equals = argument.find('=');
        // In "--size=10" the '=' is at 6, so 4 characters from position 2 give "size".
        const std::string_view name =
            argument.substr(2, equals == std::string_view::npos ? argument.npos : equals - 2);
        const Definition* definition = Find(name);
        if (definition == nullptr) {
            error_ = "unknown option '--" + std::string(name) + "'";
            return false;
        }
        std::vector<std::string> values;
        if (definition->value_count == 0) {
            if (equals != std::string_view::npos) {
                error_ = "'--" + definition->name + "' takes no value";
                return false;
            }
        } else if (equals != std::string_view::npos && definition->value_count == 1) {
            // Only the first '=' splits: "--name=a=b" gives "a=b", and "--name=" gives an empty
            // value.
            values.emplace_back(argument.substr(equals + 1));
        } else if (equals == std::string_view::npos && i + definition->value_count < argc) {
            // Takes the arguments as they stand, even ones that start with "--". With i at 1 and
            // two values, argc must be at least 4. Moving i along keeps the outer loop from
            // reading them as options.
            for (int k = 0; k < definition->value_count; ++k)
                values.emplace_back(argv[++i]);
        } else {
            error_ = "'--" + definition->name + "' needs " +
                     (definition->value_count == 1 ? "a value"
                                                   : std::to_string(definition->value_count) + " values") +
                     " (" + definition->value_name + ")";
            return false;
        }
        const auto earlier = std::find_if(given_.begin(), given_.end(),
                                          [&](const Given& given) { return given.name == definition->name; });
        if (earlier != given_.end() && definition->repeated) {
            earlier->values.insert(earlier->values.end(), values.begin(), values.end());
            continue;
        }
        // Removing the old entry keeps one entry per name, which lets Values stop at its first
        // match.
        if (earlier != given_.end())
            given_.erase(earlier);
        given_.push_back({definition->name, std::move(values)});
    }
    return true;
}

bool CommandLine::Has(std::string_view name) const {
    return Value(name) != nullptr;
}

const std::string* CommandLine::Value(std::string_view name) const {
    const std::vector<std::string>* values = Values(name);
    if (values == nullptr)
        return nullptr;
    // A given flag has no values, so it answers with this empty text; Has relies on null meaning
    // not given.
    static const std::string kNone;
    return values->empty() ? &kNone : &values->front();
}

const std::vector<std::string>* CommandLine::Values(std::string_view name) const {
    for (const Given& given : given_)
        if (given.name == name)
            return &given.values;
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
        // Pads each label to the widest plus two: with "--fps N" (7) and "--headless" (10), the
        // first gets 5 spaces and the second 2.
        text += "  " + left + std::string(width - left.size() + 2, ' ') + definition.help + "\n";
    }
    return text;
}

}  // namespace Engine
