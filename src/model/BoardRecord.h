#pragma once
#include "base/BinaryIO.h"

#include <QString>
#include <array>
#include <cstdint>

namespace tracora {

constexpr int kBoardRecordSize = 499;

// The stored settings of one board, 499 bytes in the layout file. The object-list
// pointer slot at offset 0 is written as zero.
struct BoardRecord {
    int32_t Width = 1600000;
    int32_t Height = 1000000;
    std::array<uint8_t, 7> PlaneOn{};
    double Grid = 12700;
    double Zoom = 0.001;
    int32_t ScrollX = 0;
    int32_t ScrollY = 0;
    int32_t ActiveLayer = 3;
    std::array<uint8_t, 7> LayerVisible{1, 1, 1, 1, 0, 0, 1};
    uint8_t TemplateShown1 = 0;
    uint8_t TemplateShown2 = 0;
    QString TemplateFile1;  // at most 200 characters when stored
    QString TemplateFile2;
    int32_t TemplateDpi1 = 600;
    int32_t TemplateDpi2 = 600;
    int32_t TemplateOffsetX1 = 0;
    int32_t TemplateOffsetX2 = 0;
    int32_t TemplateOffsetY1 = 0;
    int32_t TemplateOffsetY2 = 0;
    uint32_t TemplateColour1 = 65280;
    uint32_t TemplateColour2 = 65280;
    int32_t OriginX = 0;
    int32_t OriginY = -1000000;
    uint8_t InnerLayers = 0;

    bool operator==(const BoardRecord &) const = default;
};

void WriteBoardRecord(ByteWriter &w, const BoardRecord &r);
// Reads the 499 bytes; throws FormatError when they are not all there.
BoardRecord ReadBoardRecord(ByteReader &r);

// A length-prefixed string of at most `capacity` Windows-1252 bytes in capacity + 1 bytes.
void WriteShortString(ByteWriter &w, const QString &s, int capacity);
QString ReadShortString(ByteReader &r, int capacity);

}  // namespace tracora
