/*
 * Turns the argument bytes into a ParsedArguments. A Parser walks the list once: plain names go to
 * the file list, long options go through longOption, and bundled short letters go through
 * shortOptions. Both option paths end in apply, which fills the BatchRequest or sets an action.
 * Options is the one table both lookups search. The first error or the first help, version or list
 * action ends the walk. Only a walk that reaches the end then checks that a preset and at least
 * one file or list were given.
 */
#include "cli/batch_arguments.h"

#include "cli/file_names.h"
#include "cli/texts.h"

#include <algorithm>
#include <iterator>

namespace cli {

namespace {

// More conversions at once than this only fight over the processors and the disk (the bound
// is written out in the --jobs error as well).
constexpr int MostJobs = 256;

enum class Key {
    Preset,
    Output,
    Jobs,
    Overwrite,
    Stretch,
    Quiet,
    FilesFrom,
    Nul,
    KeepFolders,
    Help,
    Version,
    ListPresets
};

struct OptionSpec {
    char shortName; // 0: none
    const char* longName;
    Key key;
    // Besides marking an option that takes a value, this text is also the error for a value apply
    // rejects, so "--jobs=0" and a bare "--jobs" at the end give the same message.
    const char* missingValue; // the error when the value is missing; nullptr for a flag
};

// Each lookup returns the first match, so a letter or long name given twice here makes the later
// entry unreachable.
constexpr OptionSpec Options[] = {
    {'p', "--preset", Key::Preset, "--preset needs a preset name"},
    {'o', "--output", Key::Output, "--output needs a folder"},
    {'j', "--jobs", Key::Jobs, "--jobs needs a whole number from 1 to 256"},
    {0, "--files-from", Key::FilesFrom, "--files-from needs a file (- for standard input)"},
    {0, "--keep-folders", Key::KeepFolders, "--keep-folders needs a folder"},
    {'y', "--overwrite", Key::Overwrite, nullptr},
    {0, "--stretch", Key::Stretch, nullptr},
    {'q', "--quiet", Key::Quiet, nullptr},
    {'0', "--null", Key::Nul, nullptr},
    {'h', "--help", Key::Help, nullptr},
    {'V', "--version", Key::Version, nullptr},
    {0, "--list-presets", Key::ListPresets, nullptr},
};

// The whole name before any '=' must match, so a shortened "--pre" is reported as unknown.
const OptionSpec* findOption(const QByteArray& longName) {
    const auto* found = std::find_if(std::begin(Options), std::end(Options),
                                     [&](const OptionSpec& o) { return longName == o.longName; });
    return found == std::end(Options) ? nullptr : found;
}

const OptionSpec* findOption(char shortName) {
    const auto* found = std::find_if(std::begin(Options), std::end(Options),
                                     [&](const OptionSpec& o) { return o.shortName == shortName; });
    return found == std::end(Options) ? nullptr : found;
}

class Parser {
public:
    // The default is stored first, so a --jobs anywhere in the arguments replaces it.
    Parser(const QByteArrayList& arguments, int defaultJobs) : m_arguments(arguments) {
        m_parsed.batch.jobs = defaultJobs;
    }

    ParsedArguments parse() {
        bool onlyFiles = false;
        // Testing done() here stops the walk at the first action or error, so "--help --bogus"
        // asks for help while "--bogus --help" is a usage error.
        for (m_index = 0; m_index < m_arguments.size() && !done(); ++m_index) {
            const QByteArray& argument = m_arguments[m_index];
            // A lone "-" and any argument without a leading dash are names; after "--" everything
            // is, even "--help".
            if (onlyFiles || argument == "-" || !argument.startsWith('-'))
                m_parsed.batch.files << argument;
            else if (argument == "--")
                onlyFiles = true;
            else if (argument.startsWith("--"))
                longOption(argument);
            else
                shortOptions(argument);
        }
        // An action or error returns at once, skipping the checks below, so "--help" alone needs
        // no preset or files.
        if (done())
            return m_parsed;
        if (!m_presetGiven)
            return fail(text("no --preset given"));
        // A --files-from list counts here even before its contents are known.
        if (m_parsed.batch.files.isEmpty() && m_parsed.batch.lists.isEmpty())
            return fail(text("no files to convert"));
        return m_parsed;
    }

private:
    // An action or an error ends the reading.
    bool done() const {
        return m_parsed.action != Action::Convert || !m_parsed.usageError.isEmpty();
    }

    // Only records the reason; callers keep going and the loops stop through done().
    ParsedArguments fail(const QString& reason) {
        m_parsed.usageError = reason;
        return m_parsed;
    }

    void longOption(const QByteArray& argument) {
        // Only the first '=' splits, so "--output=a=b" names the folder "a=b".
        const qsizetype equals = argument.indexOf('=');
        const QByteArray name = equals < 0 ? argument : argument.left(equals);
        const OptionSpec* option = findOption(name);
        if (option == nullptr) {
            fail(text("unknown option: %1").arg(shownText(name)));
        } else if (option->missingValue == nullptr) {
            // A flag given a value, as in "--quiet=1", is an error rather than ignored.
            if (equals >= 0)
                fail(text("%1 takes no value").arg(QLatin1String(option->longName)));
            else
                apply(*option, {});
        } else if (equals >= 0) {
            // "--output=" passes an empty value, which apply rejects for the options that check.
            apply(*option, argument.mid(equals + 1));
        } else {
            // The next argument is taken as it is, even with a dash: "--output --quiet" sets the
            // folder "--quiet".
            applyNextArgument(*option);
        }
    }

    // "-yq", "-j2", "-pWAVE (WAV)", "-p NAME": flags may share a dash; a value is the rest of
    // the argument, or the next argument when nothing follows the letter.
    void shortOptions(const QByteArray& argument) {
        // done() is checked per letter, so in "-hx" the x is never looked at once h has set the
        // help action.
        for (qsizetype at = 1; at < argument.size() && !done(); ++at) {
            const OptionSpec* option = findOption(argument[at]);
            if (option == nullptr) {
                fail(text("unknown option: %1")
                         .arg(QLatin1Char('-') + shownText(argument.mid(at, 1))));
            } else if (option->missingValue == nullptr) {
                apply(*option, {});
            } else {
                // "-j2" gives the value "2"; "-j" at the end of its argument takes the next
                // argument.
                if (at + 1 < argument.size())
                    apply(*option, argument.mid(at + 1));
                else
                    applyNextArgument(*option);
                // The value used up the rest of this argument, so no letters remain to read.
                return;
            }
        }
    }

    void applyNextArgument(const OptionSpec& option) {
        if (m_index + 1 >= m_arguments.size()) {
            fail(wanted(option));
            return;
        }
        // Advancing m_index here makes the main loop skip the consumed value.
        apply(option, m_arguments[++m_index]);
    }

    static QString wanted(const OptionSpec& option) { return text(option.missingValue); }

    void apply(const OptionSpec& option, const QByteArray& value) {
        BatchRequest& batch = m_parsed.batch;
        switch (option.key) {
        case Key::Preset:
            // A second --preset is a usage error.
            if (m_presetGiven)
                fail(text("--preset may be given only once"));
            m_presetGiven = true;
            // Unlike the paths, which stay raw bytes, the preset name is decoded with the locale's
            // encoding.
            batch.presetName = QString::fromLocal8Bit(value);
            return;
        case Key::Output:
            if (value.isEmpty())
                fail(wanted(option));
            batch.outputFolder = value;
            return;
        case Key::Jobs: {
            bool number = false;
            const int jobs = value.toInt(&number);
            // Anything that is not a whole number, and values outside 1 to MostJobs, such as "0"
            // or "257", all give the --jobs message.
            if (!number || jobs < 1 || jobs > MostJobs)
                fail(wanted(option));
            batch.jobs = jobs;
            return;
        }
        case Key::FilesFrom:
            if (value.isEmpty())
                fail(wanted(option));
            // Each --files-from adds one more list; "-" is kept as given.
            batch.lists << value;
            return;
        case Key::KeepFolders:
            if (value.isEmpty())
                fail(wanted(option));
            // Like --output, a later --keep-folders replaces an earlier one.
            batch.keepFoldersBase = value;
            return;
        case Key::Overwrite:
            batch.overwrite = true;
            return;
        case Key::Stretch:
            batch.stretch = true;
            return;
        case Key::Quiet:
            batch.quiet = true;
            return;
        case Key::Nul:
            batch.nulSeparated = true;
            return;
        case Key::Help:
            // Setting the action makes done() true, which ends the walk.
            m_parsed.action = Action::Help;
            return;
        case Key::Version:
            m_parsed.action = Action::Version;
            return;
        case Key::ListPresets:
            m_parsed.action = Action::ListPresets;
            return;
        }
    }

    // Held by reference; the Parser lives only inside parseArguments, while the caller's list
    // exists.
    const QByteArrayList& m_arguments;
    qsizetype m_index = 0;
    ParsedArguments m_parsed;
    bool m_presetGiven = false;
};

} // namespace

ParsedArguments parseArguments(const QByteArrayList& arguments, int defaultJobs) {
    return Parser(arguments, defaultJobs).parse();
}

} // namespace cli
