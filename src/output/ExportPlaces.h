#pragma once
#include <QString>

namespace tracora {

// What the manufacturing exports keep in the user's settings: the folder the Gerber and
// drill files go to and whether the user's origin is their zero point. The program's
// settings implement it.
class ExportPlaces {
public:
    virtual ~ExportPlaces() = default;
    // Where the export dialogs start: the layout folder with "EqualDir", else the Gerber one.
    virtual QString gerberFolder() const = 0;
    // Keeps the folder written to in the same setting gerberFolder() came from.
    virtual void rememberGerberFolder(const QString &folder) = 0;
    virtual bool useOrigin() const = 0;  // "CAM_Nullpunkt"
    // Where picture exports start: the layout folder with "EqualDir", else "Bitmap_Last".
    virtual QString bitmapFolder() const = 0;
    virtual void rememberBitmapFolder(const QString &folder) = 0;
};

}  // namespace tracora
