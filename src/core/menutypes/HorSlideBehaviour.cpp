/*
 * Reads and writes the appear/disappear settings by walking one row table, so both directions
 * share the same attributes and order.
 */
#include "menutypes/HorSlideBehaviour.h"

LK_SETTING_TABLE(HorSlideBehaviour, Rows)
#include "menutypes/tables/HorSlideBehaviour.def"
LK_SETTING_TABLE_END

bool HorSlideBehaviour::Read(pugi::xml_node menu) { return ReadSettings(Rows(), menu, *this); }

bool HorSlideBehaviour::Write(pugi::xml_node menu) const { return WriteSettings(Rows(), menu, *this); }
