/*
 * Cuts a font file down to the requested code points with harfbuzz and compresses the result as
 * WOFF2. Each harfbuzz object is held in a unique_ptr whose deleter calls its destroy function, so
 * every early return releases whatever was made so far.
 */
#include "WebFontSubset.h"

#include <hb-subset.h>
#include <hb.h>
#include <woff2/encode.h>

#include <memory>

namespace {

template <typename T, void (*Destroy)(T*)>
struct HbDeleter {
    void operator()(T* p) const { Destroy(p); }
};
using Blob = std::unique_ptr<hb_blob_t, HbDeleter<hb_blob_t, hb_blob_destroy>>;
using Face = std::unique_ptr<hb_face_t, HbDeleter<hb_face_t, hb_face_destroy>>;
using Input = std::unique_ptr<hb_subset_input_t, HbDeleter<hb_subset_input_t, hb_subset_input_destroy>>;

}  // namespace

CResult<std::vector<uint8_t>> WriteWebFontSubset(const std::string& path, const std::vector<uint32_t>& codePoints) {
    Blob file(hb_blob_create_from_file_or_fail(path.c_str()));
    if (!file) return CError("cannot read " + path);
    Face face(hb_face_create(file.get(), 0));
    Input input(hb_subset_input_create_or_fail());
    // harfbuzz gives an empty face, not a null one, for a file it cannot parse, so the glyph count
    // serves as the check.
    if (!input || hb_face_get_glyph_count(face.get()) == 0) return CError(path + " is not a font harfbuzz can subset");
    hb_set_t* unicodes = hb_subset_input_unicode_set(input.get());
    for (uint32_t c : codePoints) hb_set_add(unicodes, c);
    Face subset(hb_subset_or_fail(face.get(), input.get()));
    if (!subset) return CError("the font could not be subset");
    // Serialises the subset face into one font file blob.
    Blob sfnt(hb_face_reference_blob(subset.get()));
    unsigned length = 0;
    const char* data = hb_blob_get_data(sfnt.get(), &length);
    if (!data || length == 0) return CError("the subset font is empty");
    const auto* bytes = reinterpret_cast<const uint8_t*>(data);
    // Sized to the library's upper bound; written goes in as that capacity and comes back as the
    // bytes used, which the resize keeps.
    std::vector<uint8_t> woff2(woff2::MaxWOFF2CompressedSize(bytes, length));
    size_t written = woff2.size();
    if (!woff2::ConvertTTFToWOFF2(bytes, length, woff2.data(), &written))
        return CError("the subset font could not be compressed as WOFF2");
    woff2.resize(written);
    return woff2;
}
