#pragma once
#include <QChar>
#include <QString>
#include <array>

namespace tracora {

// The letter keys of the fifteen drawing modes, kept as one 15-character string in the
// order below; "_" marks a mode without key. The Standard mode always has Esc.
class ModeHotkeys {
public:
    static constexpr int Count = 15;
    // EditMode numbers of the slots: Zoom, Track, Pad, SMD pad, Ring, Rectangle, Zone,
    // Special shape, Text, Connection, Autoroute, Test, Measure, Photo view, Solder mask.
    static constexpr std::array<int, Count> kEditModes{3, 1, 2, 14, 6, 17, 5, 10, 7, 9, 11, 8, 13, 16, 15};

    ModeHotkeys();                               // the defaults of the current language
    explicit ModeHotkeys(const QString &keys);   // an invalid string gives the defaults

    const QString &keys() const { return keys_; }
    QChar key(int slot) const { return keys_.at(slot); }
    bool hasKey(int slot) const { return key(slot) != u'_'; }

    // The slot that uses `letter` (any case), or -1.
    int slotOfKey(QChar letter) const;
    // The slot of an EditMode number, or -1 (Standard and unknown modes have no slot).
    static int slotOfMode(int editMode);

    enum class Result { Changed, Unchanged, Clash, Invalid };
    // Gives `slot` the letter "A".."Z". When another slot already uses it nothing changes and
    // Clash is returned (with that slot in *other); giving a slot its own letter is Unchanged.
    Result assign(int slot, QChar letter, int *other = nullptr);

private:
    QString keys_;
};

}  // namespace tracora
