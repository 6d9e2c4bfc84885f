#pragma once

#include <cstdint>

namespace platform {

/// A printer's settings for one job. The names and values are those of the Windows device mode,
/// which the report library reads.
struct DEVMODEW {
    /// Bits of `dmFields`: the paper's own measure holds over that of `dmPaperSize`.
    static constexpr uint32_t kPaperLengthField = 4;
    static constexpr uint32_t kPaperWidthField = 8;

    static constexpr int16_t kPortrait = 1;
    static constexpr int16_t kLandscape = 2;

    static constexpr int16_t kMonochrome = 1;
    static constexpr int16_t kColor = 2;

    static constexpr int16_t kSimplex = 1;
    static constexpr int16_t kDuplexVertical = 2;   ///< Turned over the long edge.
    static constexpr int16_t kDuplexHorizontal = 3; ///< Turned over the short edge.

    static constexpr int16_t kCustomPaper = 256;
    static constexpr int16_t kAutomaticSource = 7;
    static constexpr int16_t kMediumQuality = -3;

    uint32_t dmFields = 0;
    int16_t dmOrientation = kPortrait;
    int16_t dmPaperSize = kCustomPaper;
    int16_t dmPaperLength = 0; ///< In tenths of a millimetre.
    int16_t dmPaperWidth = 0;  ///< In tenths of a millimetre.
    int16_t dmScale = 100;     ///< In percent.
    int16_t dmCopies = 1;
    int16_t dmDefaultSource = kAutomaticSource;
    int16_t dmPrintQuality = kMediumQuality;
    int16_t dmColor = kMonochrome;
    int16_t dmDuplex = kSimplex;
    int16_t dmCollate = 0;

    bool operator==(DEVMODEW const&) const = default;
};

} // namespace platform
