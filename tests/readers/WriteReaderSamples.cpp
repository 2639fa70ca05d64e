// Writes, for each settings reader of the movies, a document made by the
// editor's own table writer with every setting away from its default, and the
// values the movie's reader must then hold ("field=value" lines).
// Usage: write_reader_samples <output folder>
#include <fstream>
#include <functional>
#include <iostream>
#include <sstream>
#include <string>

#include "SettingTableSupport.h"
#include "menutypes/HorSlideBehaviour.h"
#include "menutypes/HorSlideLevel.h"
#include "menutypes/MenuProp_Accordion_pro_v_2_0.h"
#include "menutypes/MenuProp_MacHorSlider_pro_v_2_0.h"
#include "menutypes/MenuProp_hor_classic_pro_v_2_0.h"
#include "menutypes/MenuProp_slide_down_pro_v_2_0.h"
#include "xml/XmlHelpers.h"

namespace {

// The value as the movie holds it: colours as 0xRRGGBB, reals as Haxe prints them.
std::string MovieValue(SettingField field) {
    // SettingField holds a pointer to the member, so the lambda reads the current value. A
    // colour's low and high bytes are swapped: a stored 0x102031 becomes 0x312010 and is printed
    // in decimal as 3219472.
    return std::visit(
        [](auto* v) -> std::string {
            using T = std::remove_pointer_t<decltype(v)>;
            if constexpr (std::is_same_v<T, bool>) return *v ? "true" : "false";
            else if constexpr (std::is_same_v<T, uint32_t>)
                return std::to_string(((*v & 0xFF) << 16) | (*v & 0xFF00) | ((*v >> 16) & 0xFF));
            else if constexpr (std::is_same_v<T, double>) {
                // Default stream formatting keeps six significant digits, so 1.25 prints as
                // "1.25".
                std::ostringstream s;
                s << *v;
                return s.str();
            } else if constexpr (std::is_same_v<T, std::string>) return *v;
            else return std::to_string(*v);
        },
        field);
}

// Owner is the type the rows bind and Made is the object actually built, so a base-class table can
// be sampled through a derived menu. type_identity_t keeps `prepare` out of deduction, so a lambda
// converts.
template <class Owner, class Made = Owner>
bool WriteSample(const std::string& folder, const std::string& name, std::span<const SettingRow<Owner>> rows,
                 const char* baseName, const std::type_identity_t<std::function<void(Made&)>>& prepare = {}) {
    Made made;
    Owner& owner = made;
    SetNonDefaults<Owner>(rows, owner);
    // `prepare` runs after SetNonDefaults, so whatever it sets overrides the flipped value.
    if (prepare) prepare(made);
    pugi::xml_document doc;
    pugi::xml_node base = doc.append_child(baseName);
    // The Element rows need their nodes in place before WriteSettings writes into them.
    MakeElements(rows, base);
    if (!WriteSettings<Owner>(rows, base, owner)) return false;
    std::string expected;
    for (const SettingRow<Owner>& r : rows)
        if (r.bind && *r.movieField) expected += std::string(r.movieField) + "=" + MovieValue(r.bind(owner)) + "\n";
    // Both files are written in binary, so their line endings are left as they are.
    std::ofstream(folder + "/" + name + ".xml", std::ios::binary) << XmlNodeText(base);
    std::ofstream(folder + "/" + name + ".expected", std::ios::binary) << expected;
    // If no row gave an expected line, the sample counts as a failure.
    return !expected.empty();
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::cerr << "usage: write_reader_samples <output folder>\n";
        return 2;
    }
    using HorClassic = CMenuProp_hor_classic_pro_v_2_0;
    using SlideDown = CMenuProp_slide_down_pro_v_2_0;
    using Mac = CMenuProp_MacHorSlider_pro_v_2_0;
    using Accordion = CMenuProp_Accordion_pro_v_2_0;
    const std::string out = argv[1];
    // The tint is written only while it is switched on.
    auto tintOn = [](auto& menu) { menu.m_bColorize = true; };
    // The && stops at the first sample that fails, so the samples after it are not written.
    const bool ok =
        WriteSample<HorClassic>(out, "HorClassic", HorClassic::Rows(), "menu", tintOn) &&
        WriteSample<SlideDown>(out, "SlideDown", SlideDown::Rows(), "menu", tintOn) &&
        WriteSample<CMenuPropertiesHorAndSlide, HorClassic>(out, "HorSlideMusic", CMenuPropertiesHorAndSlide::MusicRows(), "menu") &&
        WriteSample<Mac>(out, "MacGeneral", Mac::GeneralRows(), "menu") &&
        WriteSample<MacLevel>(out, "MacLevel", MacLevel::Rows(), "level") &&
        WriteSample<Mac>(out, "MacMusic", Mac::MusicRows(), "menu") &&
        WriteSample<Mac>(out, "MacMedia", Mac::MediaRows(), "open_menu_data") &&
        WriteSample<Mac>(out, "MacBehaviour", Mac::BehaviourRows(), "menu") &&
        WriteSample<Accordion>(out, "AccGeneral", Accordion::GeneralRows(), "menu") &&
        WriteSample<HorSlideLevel>(out, "HorSlideLevel", HorSlideLevel::Rows(), "level") &&
        WriteSample<HorSlideBehaviour>(out, "HorSlideBehaviour", HorSlideBehaviour::Rows(), "menu");
    if (!ok) std::cerr << "a sample could not be written\n";
    return ok ? 0 : 1;
}
