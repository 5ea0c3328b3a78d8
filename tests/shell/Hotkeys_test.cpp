/*
 * Tests ModeHotkeys, a string of one key per drawing-mode slot: the defaults for each language,
 * the fallback for bad strings, and the results of assigning keys.
 */
#include "shell/Hotkeys.h"

#include "base/Language.h"
#include "shell/Settings.h"

#include <gtest/gtest.h>

using namespace tracora;

namespace {
// Sets the global LanguageIndex for one scope and restores it afterwards, so no test leaves a
// language behind.
struct LanguageScope {
    explicit LanguageScope(uint8_t l) : saved(LanguageIndex) { LanguageIndex = l; }
    ~LanguageScope() { LanguageIndex = saved; }
    uint8_t saved;
};
}  // namespace

TEST(Hotkeys, DefaultsFollowTheLanguage)
{
    // Fifteen keys, one per slot; language 1 swaps two of them.
    const char *expected[] = {"ZLPSRQFNTCAXMVO", "ZTPSRQFNLCAXMVO", "ZLPSRQFNTCAXMVO"};
    for (uint8_t l = 0; l < 3; ++l) {
        LanguageScope scope(l);
        EXPECT_EQ(ModeHotkeys().keys(), QString::fromLatin1(expected[l]));
        EXPECT_EQ(ModeHotkeys(QStringLiteral("broken")).keys(), QString::fromLatin1(expected[l]));
    }
}

TEST(Hotkeys, BadStringsFallBackToTheDefaults)
{
    LanguageScope scope(0);
    // Each bad string is rejected whole: wrong length, a repeated key, a lowercase letter, a digit
    // or a space.
    for (const char *bad : {"", "ZLPSRQFNTCAXMV", "ZLPSRQFNTCAXMVOO", "ZZPSRQFNTCAXMVO", "zLPSRQFNTCAXMVO",
                            "1LPSRQFNTCAXMVO", "ZLPSRQFNTCAXM O"})
        EXPECT_EQ(ModeHotkeys(QString::fromLatin1(bad)).keys(), DefaultHotkeys()) << bad;
    // An underscore marks a slot without a key and may repeat.
    EXPECT_EQ(ModeHotkeys(QStringLiteral("Z_PSRQFNTCAXMV_")).keys(), QStringLiteral("Z_PSRQFNTCAXMV_"));
}

TEST(Hotkeys, AClashChangesNeitherMode)
{
    ModeHotkeys h(QStringLiteral("ZLPSRQFNTCAXMV_"));
    const int track = ModeHotkeys::slotOfMode(1), pad = ModeHotkeys::slotOfMode(2);
    int other = -1;
    // Keys compare without case, so p clashes with the pad slot's P. other reports that slot, and
    // the keys stay unchanged.
    EXPECT_EQ(h.assign(track, u'p', &other), ModeHotkeys::Result::Clash);
    EXPECT_EQ(other, pad);
    EXPECT_EQ(h.keys(), QStringLiteral("ZLPSRQFNTCAXMV_"));

    EXPECT_EQ(h.assign(track, u'L'), ModeHotkeys::Result::Unchanged);
    EXPECT_EQ(h.assign(track, u'1'), ModeHotkeys::Result::Invalid);
    // Slot 15 is past the last of the 15 slots, 0 to 14.
    EXPECT_EQ(h.assign(15, u'Y'), ModeHotkeys::Result::Invalid);
    // A lowercase key is stored in upper case.
    EXPECT_EQ(h.assign(ModeHotkeys::slotOfMode(15), u'y'), ModeHotkeys::Result::Changed);
    EXPECT_EQ(h.keys(), QStringLiteral("ZLPSRQFNTCAXMVY"));
    EXPECT_EQ(h.slotOfKey(u'y'), ModeHotkeys::slotOfMode(15));
    EXPECT_EQ(h.slotOfKey(u'_'), -1);
    EXPECT_EQ(ModeHotkeys::slotOfMode(0), -1);  // Standard keeps Esc
}

TEST(Hotkeys, SlotsCoverEveryDrawingModeOnce)
{
    std::array<int, 18> seen{};
    // seen.at throws for a mode above 17. Each listed mode must appear exactly once, and mode 0
    // not at all.
    for (int mode : ModeHotkeys::kEditModes) ++seen.at(size_t(mode));
    for (int mode : {1, 2, 3, 5, 6, 7, 8, 9, 10, 11, 13, 14, 15, 16, 17}) EXPECT_EQ(seen[size_t(mode)], 1) << mode;
    EXPECT_EQ(seen[0], 0);
}
