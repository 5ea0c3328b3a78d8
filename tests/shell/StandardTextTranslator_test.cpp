/*
 * Checks that StandardTextTranslator answers Qt's standard button and dialog texts from its own
 * table in the language set by LanguageIndex, and returns an empty string for a text or context it
 * does not know, so Qt's own lookup applies.
 */
#include "base/Language.h"
#include "shell/StandardTextTranslator.h"

#include <gtest/gtest.h>

namespace tracora {

TEST(StandardTextTranslator, AnswersQtButtonTextsInTheChosenLanguage)
{
    const uint8_t saved = LanguageIndex;
    StandardTextTranslator t;
    struct Case {
        uint8_t language;
        const char *context;
        const char *source;
        const char *expected;
    };
    const Case cases[] = {
        {0, "QPlatformTheme", "&Yes", "&Ja"},
        {0, "QPlatformTheme", "Cancel", "Abbrechen"},
        {2, "QPlatformTheme", "&No", "&Non"},
        {2, "QFileDialog", "Look in:", "Regarder dans :"},
        {1, "QPlatformTheme", "&Yes", "&Yes"},
        {0, "QFileDialog", "Cancel", ""},        // same text, other context: left to Qt
        {0, "QPlatformTheme", "Something", ""},  // unknown texts are left to Qt
    };
    for (const Case &c : cases) {
        LanguageIndex = c.language;
        EXPECT_EQ(t.translate(c.context, c.source).toStdString(), c.expected) << c.context << " " << c.source;
    }
    // A null context gets an empty answer rather than a match on the source text alone.
    EXPECT_TRUE(t.translate(nullptr, "Cancel").isEmpty());
    EXPECT_FALSE(t.isEmpty());
    LanguageIndex = saved;
}

}  // namespace tracora
