#include "input/common/reflection/TypeNameHelper.h"

#include <cxxabi.h>

#include <cstdlib>
#include <memory>
#include <string_view>
#include <vector>

#include <fmt/format.h>

#include "engine/base/Exceptions.h"

namespace Halvoric::Common::Reflection {
namespace {

std::string Demangle(const std::type_info& type) {
    int status = 0;
    std::unique_ptr<char, decltype(&std::free)> text(
        abi::__cxa_demangle(type.name(), nullptr, nullptr, &status), &std::free);
    return status == 0 && text ? std::string(text.get()) : std::string(type.name());
}

// Reads one type of the demangled text from position at: a qualified name, then an optional
// template argument list; writes its readable form.
class NameReader {
  public:
    NameReader(std::string_view text, bool qualified) : text_(text), qualified_(qualified) {}

    std::string ReadType() {
        std::string name;
        std::size_t level_start = at_;
        while (at_ < text_.size()) {
            const char c = text_[at_];
            if (c == '<') {
                std::string own(Trim(text_.substr(level_start, at_ - level_start)));
                ++at_;
                std::vector<std::string> arguments;
                while (at_ < text_.size() && text_[at_] != '>') {
                    arguments.push_back(ReadType());
                    if (at_ < text_.size() && text_[at_] == ',')
                        ++at_;
                }
                ++at_;  // '>'
                own += fmt::format("`{}[", arguments.size());
                for (std::size_t i = 0; i < arguments.size(); ++i) {
                    if (i != 0)
                        own += ',';
                    own += arguments[i];
                }
                own += "]";
                name += own;
                level_start = at_;
                continue;
            }
            if (c == ',' || c == '>')
                break;
            if (c == ':' && at_ + 1 < text_.size() && text_[at_ + 1] == ':') {
                std::string_view level = Trim(text_.substr(level_start, at_ - level_start));
                if (qualified_) {
                    name += std::string(level) + ".";
                } else {
                    name.clear();
                }
                at_ += 2;
                level_start = at_;
                continue;
            }
            ++at_;
        }
        name += std::string(Trim(text_.substr(level_start, at_ - level_start)));
        return name;
    }

  private:
    static std::string_view Trim(std::string_view text) {
        while (!text.empty() && text.front() == ' ')
            text.remove_prefix(1);
        while (!text.empty() && text.back() == ' ')
            text.remove_suffix(1);
        return text;
    }

    std::string_view text_;
    bool qualified_;
    std::size_t at_ = 0;
};

std::string ReadableName(const std::type_info* type, bool qualified) {
    if (type == nullptr)
        throw Engine::ArgumentNullException("type");
    const std::string demangled = Demangle(*type);
    return NameReader(demangled, qualified).ReadType();
}

}  // namespace

std::string TypeNameHelper::GetSimpleName(const std::type_info* type) {
    return ReadableName(type, false);
}

std::string TypeNameHelper::GetNamespaceQualifiedName(const std::type_info* type) {
    return ReadableName(type, true);
}

}  // namespace Halvoric::Common::Reflection
