#pragma once
#include "output/Excellon.h"

namespace tracora::test {

// One combination of the drill-file options: bit 0 no leading zeros, 1 decimal point,
// 2 M71/M72, 3 no G90, 4 no comments.
inline ExcellonOptions optionsFromBits(int format, int bits)
{
    ExcellonOptions opt;
    opt.format = format;
    opt.deleteLeadingZeros = bits & 1;
    opt.decimalPoint = bits & 2;
    opt.m71 = bits & 4;
    opt.noG90 = bits & 8;
    opt.noComments = bits & 16;
    return opt;
}

}  // namespace tracora::test
