#pragma once
#include <QString>

namespace tracora {

// What the manufacturing exports keep in the user's settings: the folder the Gerber and
// drill files go to and whether the user's origin is their zero point. The program's
// settings implement it.
class ExportPlaces {
public:
    virtual ~ExportPlaces() = default;
    virtual QString gerberFolder() const = 0;
    virtual void rememberGerberFolder(const QString &folder) = 0;
    virtual bool useOrigin() const = 0;  // "CAM_Nullpunkt"
};

}  // namespace tracora
