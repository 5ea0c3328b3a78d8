#pragma once
#include <QString>
#include <QStringList>
#include <array>

namespace tracora {

// Help topics the dialogs ask for; 0 is the table of contents ("index.html").
inline constexpr int kHelpIndexTopic = 0;
inline constexpr int kHelpOptionsTopic = 51;
inline constexpr std::array<int, 22> kHelpTopics{6,  7,  8,  17, 18, 25, 29, 32, 33, 40, 41,
                                                 42, 43, 45, 46, 47, 51, 54, 56, 61, 65, 66};

// The help folders to search, in order: "help" next to the executable, then ../share/tracora/help.
QStringList helpFolders(const QString &applicationDir);

// "de", "en" or "fr" for a LanguageIndex.
QString helpLanguageFolder(int languageIndex);

// The page of `topic` in the language's folder ("<topic>.html", the contents for topic 0)
// under the first folder that has it; empty when no folder has it.
QString findHelpPage(int topic, int languageIndex, const QStringList &folders);

}  // namespace tracora
