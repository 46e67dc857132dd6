#pragma once

// A small parser of command-line flags and options for the game and the tools: "--name" flags,
// "--name VALUE" or "--name=VALUE" options, and a generated --help text. Anything it does not
// know (an unknown name, a missing value, a bare argument) is an error the caller reports; it
// never exits the process itself. Main thread only.

#include <string>
#include <string_view>
#include <vector>

namespace Engine {

class CommandLine {
  public:
    CommandLine(std::string program, std::string summary);

    void AddFlag(std::string name, std::string help);
    // value_count above 1 makes the option take that many arguments after it ("--name A B");
    // value_name then names them all.
    void AddOption(std::string name, std::string value_name, std::string help, int value_count = 1);
    // An option that may be given several times; Values lists the values of every use in order
    // ("--shot 5 a.png --shot 9 b.png" gives 5, a.png, 9, b.png).
    void AddRepeatedOption(std::string name, std::string value_name, std::string help, int value_count = 1);

    // Parses the arguments after the program name. Returns false with Error() set on the first
    // bad argument; a later option of the same name replaces an earlier one unless it is repeated.
    bool Parse(int argc, const char* const* argv);
    const std::string& Error() const { return error_; }

    bool Has(std::string_view name) const;
    // The option's value, or null when it was not given.
    const std::string* Value(std::string_view name) const;
    // Every value of the option in order, or null when it was not given.
    const std::vector<std::string>* Values(std::string_view name) const;

    // The usage line, the summary and one line per flag and option.
    std::string Help() const;

  private:
    struct Definition {
        std::string name;
        std::string value_name;  // Empty for flags.
        std::string help;
        int value_count = 0;
        bool repeated = false;
    };
    struct Given {
        std::string name;
        std::vector<std::string> values;
    };

    const Definition* Find(std::string_view name) const;

    std::string program_;
    std::string summary_;
    std::vector<Definition> definitions_;
    std::vector<Given> given_;
    std::string error_;
};

}  // namespace Engine
