/*
 * Resolves a typed preset name to a preset, and builds the suggestions for a name that matched
 * none. An exact match ignores case but keeps punctuation and spaces. Suggestions compare both
 * names reduced to lower-case letters and digits. A candidate is kept if either name contains the
 * other, or if it is within a small edit distance. Overlapping names rank first, then the rest by
 * distance, in list order among equals, with at most eight returned.
 */
#include "cli/preset_lookup.h"

#include <algorithm>
#include <numeric>
#include <utility>
#include <vector>

namespace cli {

namespace {

QString textOf(std::string_view name) {
    return QString::fromUtf8(name.data(), static_cast<qsizetype>(name.size()));
}

// Letters and digits only, in lower case: "sony psp normal" meets "Sony PSP (Normal)".
QString simplified(const QString& name) {
    QString letters;
    for (const QChar c : name)
        if (c.isLetterOrNumber())
            letters += c.toLower();
    return letters;
}

// Levenshtein distance: insertions, deletions and substitutions.
qsizetype editDistance(const QString& a, const QString& b) {
    // Keeps only two rows of the table. `previous` starts as 0..|b|, the cost of building each
    // prefix of b from nothing. After each swap it holds the latest row, so an empty `a` returns
    // |b|. Example: "psp" against "pcp" gives 1.
    std::vector<qsizetype> previous(b.size() + 1);
    std::iota(previous.begin(), previous.end(), 0);
    std::vector<qsizetype> current(b.size() + 1);
    for (qsizetype i = 1; i <= a.size(); ++i) {
        current[0] = i;
        for (qsizetype j = 1; j <= b.size(); ++j)
            current[j] = std::min({previous[j] + 1, current[j - 1] + 1,
                                   previous[j - 1] + (a[i - 1] == b[j - 1] ? 0 : 1)});
        std::swap(previous, current);
    }
    return previous[b.size()];
}

// The most suggestions one message carries.
constexpr qsizetype MostSuggestions = 8;

} // namespace

// The first accepted name equal to `name` apart from case wins. "sony psp normal" fails here
// because the brackets differ; only the suggestions reduce both names.
const presets::Preset* presetNamed(const QString& name) {
    for (const std::string_view accepted : presets::acceptedNames())
        if (name.compare(textOf(accepted), Qt::CaseInsensitive) == 0)
            return presets::findPreset(accepted);
    return nullptr;
}

QStringList closePresetNames(const QString& name) {
    const QString wanted = simplified(name);
    // A name with no letters or digits, such as "()", would be contained in every candidate.
    if (wanted.isEmpty())
        return {};
    // About one slip in three letters, at least two, is still the same name mistyped.
    const qsizetype slips = std::max<qsizetype>(2, wanted.size() / 3);
    std::vector<std::pair<qsizetype, QString>> close;
    for (const std::string_view accepted : presets::acceptedNames()) {
        const QString candidate = simplified(textOf(accepted));
        const bool overlaps = candidate.contains(wanted) || wanted.contains(candidate);
        const qsizetype distance = editDistance(wanted, candidate);
        if (overlaps || distance <= slips)
            close.emplace_back(overlaps ? 0 : distance, textOf(accepted));
    }
    // A stable sort keeps acceptedNames() order among entries with the same rank.
    std::stable_sort(close.begin(), close.end(),
                     [](const auto& a, const auto& b) { return a.first < b.first; });
    QStringList names;
    for (const auto& entry : close)
        if (names.size() < MostSuggestions)
            names << entry.second;
    return names;
}

} // namespace cli
