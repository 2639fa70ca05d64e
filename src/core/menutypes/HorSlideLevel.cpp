/*
 * A level record is read and written through one shared row table, and whatever ReadSettings or
 * WriteSettings return is dropped.
 */
#include "menutypes/HorSlideLevel.h"

LK_SETTING_TABLE(HorSlideLevel, Rows)
#include "menutypes/tables/HorSlideLevel.def"
LK_SETTING_TABLE_END

void HorSlideLevel::Read(pugi::xml_node level) { ReadSettings(Rows(), level, *this); }

void HorSlideLevel::Write(pugi::xml_node level) const { WriteSettings(Rows(), level, *this); }
