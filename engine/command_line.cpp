/*
 * Turns one job's settings into two forms of the tool's command: a quoted text line for display
 * and logs, and an argument vector for the start. Both take their options from presentOptions, so
 * they list the same flags in the same order: overwrite first, then the option table's order.
 */
#include "engine/command_line.h"

#include <optional>

namespace engine {

namespace {

struct Option {
    std::string flag;
    std::optional<std::string> value;
};

std::vector<Option> presentOptions(const JobSettings& settings, common::VbBool OverWrite) {
    std::vector<Option> options;
    if (common::isExactlyTrue(OverWrite))
        options.push_back({std::string(protocol::flag::Overwrite.text), std::nullopt});
    for (std::size_t index = 0; index < JobOptionTable.size(); ++index) {
        const JobOptionRow& row = JobOptionTable[index];
        // settings.options is read by the table's index, so it must hold one value for each table
        // row in the same order. An empty text or any switch value other than exactly True leaves
        // the option out.
        const OptionValue& value = settings.options[index];
        if (row.flag.kind == protocol::FlagKind::Text && !value.text.empty())
            options.push_back({std::string(row.flag.text), value.text});
        else if (row.flag.kind == protocol::FlagKind::Switch && common::isExactlyTrue(value.on))
            options.push_back({std::string(row.flag.text), std::nullopt});
    }
    return options;
}

// Splits at spaces and tabs and drops runs of them: "a  b" followed by a tab gives a and b, and a
// value made only of blanks gives no words.
std::vector<std::string> wordsOf(const std::string& value) {
    std::vector<std::string> words;
    std::string word;
    for (const char c : value) {
        if (c == ' ' || c == '\t') {
            if (!word.empty())
                words.push_back(std::move(word));
            word.clear();
        } else {
            word.push_back(c);
        }
    }
    if (!word.empty())
        words.push_back(std::move(word));
    return words;
}

} // namespace

std::string assembleOptions(const JobSettings& settings, common::VbBool OverWrite) {
    std::string text;
    for (const Option& option : presentOptions(settings, OverWrite)) {
        // Every flag and value is followed by one space, so the text ends in a space, which
        // buildCommandLine relies on to separate the options from the destination's opening quote.
        text += option.flag + " ";
        if (option.value)
            text += *option.value + " ";
    }
    return text;
}

std::string buildCommandLine(const std::string& toolPath, const JobSettings& settings,
                             const std::string& options) {
    return toolPath + " " + std::string(protocol::flag::Input.text) + " \"" + settings.SourceFile +
           "\" " + options + "\"" + settings.DestFile + "\"";
}

std::vector<std::string> buildArgumentVector(const std::string& toolPath,
                                             const JobSettings& settings,
                                             common::VbBool OverWrite) {
    std::vector<std::string> arguments{toolPath, std::string(protocol::flag::Input.text),
                                       settings.SourceFile};
    for (const Option& option : presentOptions(settings, OverWrite)) {
        arguments.push_back(option.flag);
        if (option.value) {
            for (std::string& word : wordsOf(*option.value))
                arguments.push_back(std::move(word));
        }
    }
    // Source and destination stay single arguments even when they hold spaces, unlike option
    // values.
    arguments.push_back(settings.DestFile);
    return arguments;
}

} // namespace engine
