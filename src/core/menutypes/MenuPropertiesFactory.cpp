/*
 * Maps the menu type names to their codes and creates the matching properties class for each code.
 * Lookups go through a name table indexed by code, and CreateByName chains the name lookup with
 * Create. CreateCopy picks the class from the stored type code and then checks the object's real
 * class before copying. Every unknown input ends in code 0, an empty name or null.
 */
#include "menutypes/MenuPropertiesFactory.h"

#include "menutypes/MenuProp_Accordion_pro_v_2_0.h"
#include "menutypes/MenuProp_MacHorSlider_pro_v_2_0.h"
#include "menutypes/MenuProp_hor_classic_pro_v_2_0.h"
#include "menutypes/MenuProp_slide_down_pro_v_2_0.h"

namespace {
// Indexed by type code; entry 0 is the unknown type.
const char* const kTypeNames[] = {
    "",
    "horizontal classic pro v 2.0",
    "slide down pro v 2.0",
    "Mac Horizontal Slider Pro v 2.0",
    "Accordion Pro v 2.0",
};
}  // namespace

int CMenuPropertiesFactory::GetTypeCode(const std::string& typeName) {
    // The loop starts at 1, so the empty entry 0 never matches and an empty name yields 0.
    for (int code = kMenuTypeHorClassic; code <= kMenuTypeAccordion; ++code)
        if (typeName == kTypeNames[code]) return code;
    return kMenuTypeNone;
}

std::string CMenuPropertiesFactory::GetTypeName(int typeCode) {
    // The bounds check runs before the table index, so no code reads outside the five entries.
    if (typeCode < kMenuTypeHorClassic || typeCode > kMenuTypeAccordion) return "";
    return kTypeNames[typeCode];
}

CMenuProperties* CMenuPropertiesFactory::Create(int typeCode) {
    switch (typeCode) {
    case kMenuTypeHorClassic: return new CMenuProp_hor_classic_pro_v_2_0();
    case kMenuTypeSlideDown: return new CMenuProp_slide_down_pro_v_2_0();
    case kMenuTypeMacHorSlider: return new CMenuProp_MacHorSlider_pro_v_2_0();
    case kMenuTypeAccordion: return new CMenuProp_Accordion_pro_v_2_0();
    default: return nullptr;
    }
}

CMenuProperties* CMenuPropertiesFactory::CreateByName(const std::string& typeName) {
    // An unknown name gives code 0, which reaches the default branch and returns null.
    return Create(GetTypeCode(typeName));
}

CMenuProperties* CMenuPropertiesFactory::CreateCopy(const CMenuProperties& other) {
    // The type code decides the class; a mismatching dynamic class would be a
    // programming error, so the cast is checked rather than assumed.
    switch (other.GetMenuType()) {
    case kMenuTypeHorClassic:
        if (auto* p = dynamic_cast<const CMenuProp_hor_classic_pro_v_2_0*>(&other))
            return new CMenuProp_hor_classic_pro_v_2_0(*p);
        // When the type code and the real class disagree, the result is null rather than a copy of
        // the wrong class.
        return nullptr;
    case kMenuTypeSlideDown:
        if (auto* p = dynamic_cast<const CMenuProp_slide_down_pro_v_2_0*>(&other))
            return new CMenuProp_slide_down_pro_v_2_0(*p);
        return nullptr;
    case kMenuTypeMacHorSlider:
        if (auto* p = dynamic_cast<const CMenuProp_MacHorSlider_pro_v_2_0*>(&other))
            return new CMenuProp_MacHorSlider_pro_v_2_0(*p);
        return nullptr;
    case kMenuTypeAccordion:
        if (auto* p = dynamic_cast<const CMenuProp_Accordion_pro_v_2_0*>(&other))
            return new CMenuProp_Accordion_pro_v_2_0(*p);
        return nullptr;
    default: return nullptr;
    }
}
