#include "image_blend.h"

#include <algorithm>

#if defined(__x86_64__) || defined(__i386__)
#include <immintrin.h>
#define QUENHOLT_X86 1
#endif

namespace images {
namespace {

void BlendRowScalar(std::uint32_t* d, const std::uint32_t* s, std::size_t n) {
    for (std::size_t i = 0; i < n; ++i) d[i] = Over(d[i], s[i]);
}

void FillRowScalar(std::uint32_t* d, std::size_t n, std::uint32_t colour) {
    for (std::size_t i = 0; i < n; ++i) d[i] = Over(d[i], colour);
}

#ifdef QUENHOLT_X86

// Both kernels below work on blocks of pixels: a block of opaque source
// pixels (most of any sprite or layer) costs loads, one test and stores; a
// clear block costs loads and a test; a translucent block over opaque
// pixels is mixed with Lerp()'s arithmetic on 16-bit lanes, two channels per
// pixel and lane pair, without unpacking. Anything else goes pixel by pixel.

// ---- SSE2: every x86-64 processor

inline __m128i LerpOverOpaque4(__m128i s, __m128i d) {
    const __m128i low = _mm_set1_epi16(0x00FF), c128 = _mm_set1_epi16(128);
    const __m128i a32 = _mm_srli_epi32(s, 24);
    const __m128i a = _mm_or_si128(a32, _mm_slli_epi32(a32, 16));  // a in each 16-bit lane of its pixel
    s = _mm_or_si128(s, _mm_set1_epi32(static_cast<int>(0xFF000000u)));  // the result stays opaque
    // s a + d (255 - a) = 255 d + (s - d) a, exact in wrapping 16-bit lanes.
    const __m128i drb = _mm_and_si128(d, low), dga = _mm_srli_epi16(d, 8);
    __m128i rb = _mm_add_epi16(_mm_sub_epi16(_mm_slli_epi16(drb, 8), _mm_sub_epi16(drb, c128)),
                               _mm_mullo_epi16(_mm_sub_epi16(_mm_and_si128(s, low), drb), a));
    __m128i ga = _mm_add_epi16(_mm_sub_epi16(_mm_slli_epi16(dga, 8), _mm_sub_epi16(dga, c128)),
                               _mm_mullo_epi16(_mm_sub_epi16(_mm_srli_epi16(s, 8), dga), a));
    rb = _mm_srli_epi16(_mm_add_epi16(rb, _mm_srli_epi16(rb, 8)), 8);
    ga = _mm_andnot_si128(low, _mm_add_epi16(ga, _mm_srli_epi16(ga, 8)));
    return _mm_or_si128(rb, ga);
}

inline bool AllOpaque4(__m128i v) {
    const __m128i alpha = _mm_set1_epi32(static_cast<int>(0xFF000000u));
    return _mm_movemask_epi8(_mm_cmpeq_epi32(_mm_and_si128(v, alpha), alpha)) == 0xFFFF;
}

inline bool AllClear4(__m128i v) {
    const __m128i alpha = _mm_set1_epi32(static_cast<int>(0xFF000000u));
    return _mm_movemask_epi8(_mm_cmpeq_epi32(_mm_and_si128(v, alpha), _mm_setzero_si128())) == 0xFFFF;
}

__attribute__((always_inline)) inline void Block8Sse2(std::uint32_t* d, const std::uint32_t* s) {
    const __m128i s0 = _mm_loadu_si128(reinterpret_cast<const __m128i*>(s));
    const __m128i s1 = _mm_loadu_si128(reinterpret_cast<const __m128i*>(s + 4));
    if (AllOpaque4(_mm_and_si128(s0, s1))) {
        _mm_storeu_si128(reinterpret_cast<__m128i*>(d), s0);
        _mm_storeu_si128(reinterpret_cast<__m128i*>(d + 4), s1);
        return;
    }
    if (AllClear4(_mm_or_si128(s0, s1))) return;
    const __m128i d0 = _mm_loadu_si128(reinterpret_cast<const __m128i*>(d));
    const __m128i d1 = _mm_loadu_si128(reinterpret_cast<const __m128i*>(d + 4));
    if (AllOpaque4(_mm_and_si128(d0, d1))) {
        _mm_storeu_si128(reinterpret_cast<__m128i*>(d), LerpOverOpaque4(s0, d0));
        _mm_storeu_si128(reinterpret_cast<__m128i*>(d + 4), LerpOverOpaque4(s1, d1));
        return;
    }
    BlendRowScalar(d, s, 8);
}

// The last few pixels of a row go through a padded block: a clear source
// over an opaque destination changes nothing and keeps the fast paths.
template <std::size_t N, typename Block>
void PaddedTail(std::uint32_t* d, const std::uint32_t* s, std::size_t n, Block block) {
    if (n == 0) return;
    std::uint32_t sb[N] = {}, db[N];
    std::fill(db, db + N, 0xFF000000u);
    std::copy(s, s + n, sb);
    std::copy(d, d + n, db);
    block(db, sb);
    std::copy(db, db + n, d);
}

void BlendRowSse2(std::uint32_t* d, const std::uint32_t* s, std::size_t n) {
    std::size_t i = 0;
    for (; i + 8 <= n; i += 8) Block8Sse2(d + i, s + i);
    PaddedTail<8>(d + i, s + i, n - i, [](std::uint32_t* db, const std::uint32_t* sb) { Block8Sse2(db, sb); });
}

void FillRowSse2(std::uint32_t* d, std::size_t n, std::uint32_t colour) {
    const __m128i c = _mm_set1_epi32(static_cast<int>(colour));
    std::size_t i = 0;
    for (; i + 4 <= n; i += 4) {
        const __m128i dv = _mm_loadu_si128(reinterpret_cast<const __m128i*>(d + i));
        if (AllOpaque4(dv)) _mm_storeu_si128(reinterpret_cast<__m128i*>(d + i), LerpOverOpaque4(c, dv));
        else FillRowScalar(d + i, 4, colour);
    }
    FillRowScalar(d + i, n - i, colour);
}

// ---- AVX2: the same, eight pixels to a register

__attribute__((target("avx2"), always_inline)) inline __m256i LerpOverOpaque8(__m256i s, __m256i d) {
    const __m256i low = _mm256_set1_epi16(0x00FF), c128 = _mm256_set1_epi16(128);
    // Each pixel's alpha byte into the low byte of both its 16-bit lanes.
    const __m256i spread = _mm256_setr_epi8(3, -1, 3, -1, 7, -1, 7, -1, 11, -1, 11, -1, 15, -1, 15, -1,
                                            3, -1, 3, -1, 7, -1, 7, -1, 11, -1, 11, -1, 15, -1, 15, -1);
    const __m256i a = _mm256_shuffle_epi8(s, spread);
    s = _mm256_or_si256(s, _mm256_set1_epi32(static_cast<int>(0xFF000000u)));
    // s a + d (255 - a) = 255 d + (s - d) a, exact in wrapping 16-bit lanes.
    const __m256i drb = _mm256_and_si256(d, low), dga = _mm256_srli_epi16(d, 8);
    __m256i rb = _mm256_add_epi16(_mm256_sub_epi16(_mm256_slli_epi16(drb, 8), _mm256_sub_epi16(drb, c128)),
                                  _mm256_mullo_epi16(_mm256_sub_epi16(_mm256_and_si256(s, low), drb), a));
    __m256i ga = _mm256_add_epi16(_mm256_sub_epi16(_mm256_slli_epi16(dga, 8), _mm256_sub_epi16(dga, c128)),
                                  _mm256_mullo_epi16(_mm256_sub_epi16(_mm256_srli_epi16(s, 8), dga), a));
    rb = _mm256_srli_epi16(_mm256_add_epi16(rb, _mm256_srli_epi16(rb, 8)), 8);
    ga = _mm256_andnot_si256(low, _mm256_add_epi16(ga, _mm256_srli_epi16(ga, 8)));
    return _mm256_or_si256(rb, ga);
}

// testc: every alpha bit set in v; testz: no alpha bit set in v.
__attribute__((target("avx2"), always_inline)) inline bool AllOpaque8(__m256i v) {
    return _mm256_testc_si256(v, _mm256_set1_epi32(static_cast<int>(0xFF000000u)));
}

__attribute__((target("avx2"), always_inline)) inline bool AllClear8(__m256i v) {
    return _mm256_testz_si256(v, _mm256_set1_epi32(static_cast<int>(0xFF000000u)));
}

// Compiled for AVX2 as well, so that no switch between SSE and AVX encodings
// happens in the middle of a row.
__attribute__((target("avx2"), noinline)) void MixedBlockAvx2(std::uint32_t* d, const std::uint32_t* s) {
    for (int k = 0; k < 16; ++k) d[k] = Over(d[k], s[k]);
}

__attribute__((target("avx2"), always_inline)) inline void Block16Avx2(std::uint32_t* d, const std::uint32_t* s) {
    const __m256i s0 = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(s));
    const __m256i s1 = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(s + 8));
    if (AllOpaque8(_mm256_and_si256(s0, s1))) {
        _mm256_storeu_si256(reinterpret_cast<__m256i*>(d), s0);
        _mm256_storeu_si256(reinterpret_cast<__m256i*>(d + 8), s1);
        return;
    }
    if (AllClear8(_mm256_or_si256(s0, s1))) return;
    const __m256i d0 = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(d));
    const __m256i d1 = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(d + 8));
    if (AllOpaque8(_mm256_and_si256(d0, d1))) {
        _mm256_storeu_si256(reinterpret_cast<__m256i*>(d), LerpOverOpaque8(s0, d0));
        _mm256_storeu_si256(reinterpret_cast<__m256i*>(d + 8), LerpOverOpaque8(s1, d1));
        return;
    }
    MixedBlockAvx2(d, s);
}

__attribute__((target("avx2"))) void BlendRowAvx2(std::uint32_t* d, const std::uint32_t* s, std::size_t n) {
    std::size_t i = 0;
    for (; i + 16 <= n; i += 16) Block16Avx2(d + i, s + i);
    PaddedTail<16>(d + i, s + i, n - i, [](std::uint32_t* db, const std::uint32_t* sb) __attribute__((target("avx2"))) { Block16Avx2(db, sb); });
}

// The mix below is exact for every alpha: 255 gives s, 0 gives the black.
__attribute__((target("avx2"))) void OverBlackRowAvx2(std::uint32_t* d, const std::uint32_t* s, std::size_t n) {
    const __m256i black = _mm256_set1_epi32(static_cast<int>(0xFF000000u));
    std::size_t i = 0;
    for (; i + 8 <= n; i += 8) {
        const __m256i sv = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(s + i));
        _mm256_storeu_si256(reinterpret_cast<__m256i*>(d + i), AllOpaque8(sv) ? sv : LerpOverOpaque8(sv, black));
    }
    for (; i < n; ++i) d[i] = Over(0xFF000000u, s[i]);
}

__attribute__((target("avx2"))) void FillRowAvx2(std::uint32_t* d, std::size_t n, std::uint32_t colour) {
    const __m256i c = _mm256_set1_epi32(static_cast<int>(colour));
    std::size_t i = 0;
    for (; i + 8 <= n; i += 8) {
        const __m256i dv = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(d + i));
        if (AllOpaque8(dv)) _mm256_storeu_si256(reinterpret_cast<__m256i*>(d + i), LerpOverOpaque8(c, dv));
        else FillRowScalar(d + i, 8, colour);
    }
    FillRowSse2(d + i, n - i, colour);
}

// ---- AVX-512BW: sixteen pixels to a register; whole-block tests are one
// unsigned compare each (alpha is the top byte), and a block of opaque and
// clear pixels only is one masked store.

#define QUENHOLT_AVX512 __attribute__((target("avx512f,avx512bw"), always_inline)) inline

QUENHOLT_AVX512 __m512i LerpOverOpaque16(__m512i s, __m512i d) {
    const __m512i low = _mm512_set1_epi16(0x00FF), c128 = _mm512_set1_epi16(128);
    // Each pixel's alpha byte into the low byte of both its 16-bit lanes.
    const __m512i spread = _mm512_set4_epi32(static_cast<int>(0x800F800Fu), static_cast<int>(0x800B800Bu),
                                             static_cast<int>(0x80078007u), static_cast<int>(0x80038003u));
    const __m512i a = _mm512_shuffle_epi8(s, spread), na = _mm512_sub_epi16(low, a);
    // s a + d (255 - a) + 128 fits 16 bits; its high half after a multiply by
    // 257 is Lerp()'s rounded division by 255.
    const __m512i m257 = _mm512_set1_epi16(257);
    __m512i rb = _mm512_add_epi16(_mm512_add_epi16(_mm512_mullo_epi16(_mm512_and_si512(s, low), a), c128),
                                  _mm512_mullo_epi16(_mm512_and_si512(d, low), na));
    __m512i ga = _mm512_add_epi16(_mm512_add_epi16(_mm512_mullo_epi16(_mm512_srli_epi16(s, 8), a), c128),
                                  _mm512_mullo_epi16(_mm512_srli_epi16(d, 8), na));
    rb = _mm512_mulhi_epu16(rb, m257);
    ga = _mm512_slli_epi16(_mm512_mulhi_epu16(ga, m257), 8);
    return _mm512_ternarylogic_epi32(rb, ga, _mm512_set1_epi32(static_cast<int>(0xFF000000u)), 0xFE);  // a | b | c
}

__attribute__((target("avx512f,avx512bw"), noinline)) void MixedBlockAvx512(std::uint32_t* d, const std::uint32_t* s,
                                                                           int n) {
    for (int k = 0; k < n; ++k) d[k] = Over(d[k], s[k]);
}

// The first n (1..16) pixels; beyond n the source reads as clear and the
// destination as opaque, which keeps the fast paths and writes nothing.
QUENHOLT_AVX512 void Block16Avx512(std::uint32_t* d, const std::uint32_t* s, __mmask16 m, int n) {
    const __m512i opaque = _mm512_set1_epi32(static_cast<int>(0xFF000000u));
    const __m512i sv = _mm512_maskz_loadu_epi32(m, s);
    const __mmask16 solid = _mm512_cmpge_epu32_mask(sv, opaque);
    const __mmask16 clear = _mm512_cmplt_epu32_mask(sv, _mm512_set1_epi32(0x01000000));
    if (static_cast<__mmask16>(solid | clear) == 0xFFFF) {
        _mm512_mask_storeu_epi32(d, solid & m, sv);
        return;
    }
    const __m512i dv = _mm512_mask_loadu_epi32(opaque, m, d);
    if (_mm512_cmpge_epu32_mask(dv, opaque) == 0xFFFF) {
        _mm512_mask_storeu_epi32(d, m, LerpOverOpaque16(sv, dv));
        return;
    }
    MixedBlockAvx512(d, s, n);
}

__attribute__((target("avx512f,avx512bw"))) void BlendRowAvx512(std::uint32_t* d, const std::uint32_t* s,
                                                                std::size_t n) {
    std::size_t i = 0;
    for (; i + 16 <= n; i += 16) Block16Avx512(d + i, s + i, 0xFFFF, 16);
    const int rest = static_cast<int>(n - i);
    if (rest > 0) Block16Avx512(d + i, s + i, static_cast<__mmask16>((1u << rest) - 1), rest);
}

__attribute__((target("avx512f,avx512bw"))) void OverBlackRowAvx512(std::uint32_t* d, const std::uint32_t* s,
                                                                    std::size_t n) {
    const __m512i black = _mm512_set1_epi32(static_cast<int>(0xFF000000u));
    for (std::size_t i = 0; i < n; i += 16) {
        const int rest = static_cast<int>(std::min<std::size_t>(n - i, 16));
        const __mmask16 m = static_cast<__mmask16>((1u << rest) - 1);
        const __m512i sv = _mm512_maskz_loadu_epi32(m, s + i);
        const bool solid = _mm512_mask_cmplt_epu32_mask(m, sv, black) == 0;
        _mm512_mask_storeu_epi32(d + i, m, solid ? sv : LerpOverOpaque16(sv, black));
    }
}

const bool kHaveAvx2 = __builtin_cpu_supports("avx2");
const bool kHaveAvx512 = __builtin_cpu_supports("avx512f") && __builtin_cpu_supports("avx512bw");

#endif  // QUENHOLT_X86

}  // namespace

void BlendRow(std::uint32_t* d, const std::uint32_t* s, std::size_t n) {
#ifdef QUENHOLT_X86
    if (kHaveAvx512) BlendRowAvx512(d, s, n);
    else if (kHaveAvx2) BlendRowAvx2(d, s, n);
    else BlendRowSse2(d, s, n);
#else
    BlendRowScalar(d, s, n);
#endif
}

void OverBlackRow(std::uint32_t* d, const std::uint32_t* s, std::size_t n) {
#ifdef QUENHOLT_X86
    if (kHaveAvx512) OverBlackRowAvx512(d, s, n);
    else if (kHaveAvx2) OverBlackRowAvx2(d, s, n);
    else
#endif
        for (std::size_t i = 0; i < n; ++i) d[i] = Over(0xFF000000u, s[i]);
}

void FillSolid(std::uint32_t* d, std::size_t n, std::uint32_t colour) {
#ifdef QUENHOLT_X86
    // The compiler does not vectorise this at -O2; a page clear is four times
    // faster with plain 16-byte stores.
    const __m128i c = _mm_set1_epi32(static_cast<int>(colour));
    std::size_t i = 0;
    for (; i + 4 <= n; i += 4) _mm_storeu_si128(reinterpret_cast<__m128i*>(d + i), c);
    for (; i < n; ++i) d[i] = colour;
#else
    std::fill(d, d + n, colour);
#endif
}

void ClearColourRow(std::uint32_t* d, std::size_t n, std::uint32_t rgb) {
    std::size_t i = 0;
#ifdef QUENHOLT_X86
    // Four pixels at a time; a group with no match is only read, so pages of
    // an image given back stay unmapped as they did pixel by pixel.
    const __m128i colour = _mm_set1_epi32(static_cast<int>(rgb)), mask = _mm_set1_epi32(0xFFFFFF);
    for (; i + 4 <= n; i += 4) {
        __m128i* at = reinterpret_cast<__m128i*>(d + i);
        const __m128i v = _mm_loadu_si128(at);
        const __m128i hit = _mm_cmpeq_epi32(_mm_and_si128(v, mask), colour);
        if (_mm_movemask_epi8(hit) == 0) continue;
        _mm_storeu_si128(at, _mm_or_si128(_mm_andnot_si128(hit, v), _mm_and_si128(hit, colour)));
    }
#endif
    for (; i < n; ++i)
        if ((d[i] & 0xFFFFFFu) == rgb) d[i] = rgb;
}

void FillRow(std::uint32_t* d, std::size_t n, std::uint32_t colour) {
    const std::uint32_t a = colour >> 24;
    if (a == 0) return;
    if (a == 255) {
        FillSolid(d, n, colour);
        return;
    }
#ifdef QUENHOLT_X86
    if (kHaveAvx2) FillRowAvx2(d, n, colour);
    else FillRowSse2(d, n, colour);
#else
    FillRowScalar(d, n, colour);
#endif
}

}  // namespace images
