#pragma once

namespace engine {

// Source and destination factors of the blend equation, as the GL constants
// a renderer passes on unchanged.
struct BlendFunc {
    static constexpr unsigned ZERO_FACTOR = 0;
    static constexpr unsigned ONE = 1;
    static constexpr unsigned SRC_ALPHA = 0x0302;
    static constexpr unsigned ONE_MINUS_SRC_ALPHA = 0x0303;

    unsigned src = ONE;
    unsigned dst = ONE_MINUS_SRC_ALPHA;

    constexpr bool operator==(const BlendFunc& other) const { return src == other.src && dst == other.dst; }
    constexpr bool operator!=(const BlendFunc& other) const { return !(*this == other); }

    // Premultiplied-alpha pictures: the default of every node.
    static const BlendFunc ALPHA_PREMULTIPLIED;
    static const BlendFunc ALPHA_NON_PREMULTIPLIED;
    // Glows and flashes: source alpha, one.
    static const BlendFunc ADDITIVE;
};

inline const BlendFunc BlendFunc::ALPHA_PREMULTIPLIED{BlendFunc::ONE, BlendFunc::ONE_MINUS_SRC_ALPHA};
inline const BlendFunc BlendFunc::ALPHA_NON_PREMULTIPLIED{BlendFunc::SRC_ALPHA, BlendFunc::ONE_MINUS_SRC_ALPHA};
inline const BlendFunc BlendFunc::ADDITIVE{BlendFunc::SRC_ALPHA, BlendFunc::ONE};

}  // namespace engine
