#pragma once
#include "model/LayoutFileCommands.h"
#include "output/ExportPlaces.h"
#include "shell/Settings.h"

namespace tracora {

// The folders and recent files of the settings, as the file and export commands ask for them.
class SettingsPlaces : public LayoutPlaces, public ExportPlaces {
public:
    explicit SettingsPlaces(Settings &s) : s_(s) {}
    QString layoutFolder() const override { return s_.dirLayout.isEmpty() ? s_.lastLayout : s_.dirLayout; }
    void rememberLayoutFolder(const QString &folder) override { s_.lastLayout = folder; }
    QStringList &recentFiles() override { return s_.mru; }
    // With "EqualDir" the layout folder serves every file type.
    QString gerberFolder() const override
    {
        if (s_.equalDir) return layoutFolder();
        return s_.dirGerber.isEmpty() ? s_.lastGerber : s_.dirGerber;
    }
    void rememberGerberFolder(const QString &folder) override { (s_.equalDir ? s_.lastLayout : s_.lastGerber) = folder; }
    bool useOrigin() const override { return s_.camNullpunkt; }
    QString bitmapFolder() const override
    {
        return s_.equalDir ? s_.lastLayout : s_.lastBitmap;
    }
    void rememberBitmapFolder(const QString &folder) override { (s_.equalDir ? s_.lastLayout : s_.lastBitmap) = folder; }

private:
    Settings &s_;
};

}  // namespace tracora
