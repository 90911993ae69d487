// The desktop entry in the source tree offers the window for exactly the media types of the
// open patterns the tool reads (the package test checks the installed copy the same way).
#include "desktop_entry.h"

namespace {

TEST(DesktopEntryTest, OffersTheMediaTypesOfTheOpenPatternsTheToolReads) {
    const QSet<QString> offered = packaging_test::offeredTypes(
        packaging_test::desktopEntry(QStringLiteral(BREVOX_DESKTOP_ENTRY)));
    const QSet<QString> expected = packaging_test::mediaTypesTheToolReads();
    EXPECT_FALSE(expected.isEmpty());
    EXPECT_EQ(packaging_test::sorted(offered), packaging_test::sorted(expected));
    // The types of files the tool cannot read stay out, though the filter keeps their patterns.
    for (const char* unread : {"audio/midi", "audio/x-xi", "application/vnd.ms-powerpoint"})
        EXPECT_FALSE(offered.contains(QLatin1String(unread))) << unread;
}

} // namespace
