/*
 * Makes one random user edit per call on the fixture's document and pushes it through the
 * document's undo stack. RandomEdit draws a case from the mt19937 generator, picks a target from
 * Items(), and builds a command for items, values, presets, skins, imported media or a
 * working-copy write. PanelEdit instead shows a property panel over a recording grid and commits
 * one value, as a user typing would. Both share the fixture's document, preset library, work
 * folder, the `imported` set read by ExpectMediaPresent and the `panelEdits` counter.
 */
#include "RandomEditFixture.h"

#include <filesystem>
#include <functional>
#include <random>
#include <set>
#include "document/commands/ItemCommands.h"
#include "document/commands/MenuCommands.h"
#include "document/commands/ValueCommands.h"
#include "menu/FlashMenuItemAccordion.h"
#include "menu/FlashMenuItemType0.h"
#include "menutypes/MenuPropertiesFactory.h"
#include "menutypes/MenuProp_Accordion_pro_v_2_0.h"
#include "menutypes/MenuProp_MacHorSlider_pro_v_2_0.h"
#include "menutypes/MenuPropertiesHorAndSlide.h"
#include "panels/GenPropertiesCtrl.h"
#include "panels/MenuItemPropertiesCtrl.h"
#include "panels/RecordingGrid.h"
#include "settings/ProgramSettings.h"

namespace fs = std::filesystem;

namespace {

// Goes through doc.Push, so the change is a step on the undo stack rather than a bare assignment.
template <class T>
void PushValue(CMenuDocument& doc, T* field, T value) {
    doc.Push(MakeGeneralValueCommand<T>("edit", doc.Menu(), field, std::move(value), "field"));
}

}  // namespace

void RandomEditFixture::RandomEdit(std::mt19937& rng, int step) {
    CMenuProperties* menu = doc->Menu();
    // Maps the generator's output into 0..n-1 by modulo; n must be positive, e.g. pick(15) with
    // rng() == 32 gives 2, the delete case.
    auto pick = [&](int n) { return static_cast<int>(rng() % static_cast<unsigned>(n)); };
    std::vector<CFlashMenuItem*> items = Items();
    // Null when the root has no children; the cases that need a target test for it.
    CFlashMenuItem* item = items.empty() ? nullptr : items[pick(static_cast<int>(items.size()))];
    // Adds are refused from 40 items on, which bounds the tree over a long run.
    const bool small = items.size() < 40;  // panel copies grow the tree fast
    std::unique_ptr<CUndoCommand> command;
    // Values 0 to 11 are single edit kinds, 12 and 13 are panel edits, and only 14 reaches the
    // default write.
    switch (pick(15)) {
        case 0:
            if (small) command = MakeAddItemCommand(menu, item);
            break;
        case 1:
            // Third levels are refused by the Mac slider's window; keep to what users can do.
            if (small && item && (menu->GetMenuType() != kMenuTypeMacHorSlider || item->GetDepth() < 2))
                command = MakeAddSubItemCommand(menu, item);
            break;
        case 2:
            // Deleting only above two items leaves at least two in the tree.
            if (item && items.size() > 2) command = MakeDeleteItemCommand(menu, item);
            break;
        case 3: command = MakeMoveItemCommand(menu, item, true); break;
        case 4: command = MakeMoveItemCommand(menu, item, false); break;
        case 5: command = MakeRenameItemCommand(menu, item, "Renamed " + std::to_string(step)); break;
        case 6:
            if (item) {
                // Typing: each key is a push; they merge into one step.
                std::string url = item->m_strUrl;
                // For step 7 the suffix is "/p7": three pushes, the url growing by one character
                // each.
                for (char c : std::string("/p") + std::to_string(step)) {
                    url += c;
                    doc->Push(MakeItemValueCommand<std::string>("url", menu, item, &item->m_strUrl, url, "url"));
                }
            }
            // Each push is already made here, so the shared push at the end is skipped.
            return;
        case 7:
            PushValue(*doc, &menu->m_strWebmasterUrl, "http://w" + std::to_string(step) + ".example.com/");
            PushValue(*doc, &menu->m_bShowLkpLink, !menu->m_bShowLkpLink);
            return;
        case 8: {
            const auto& rows = presets.BehaviourPresetsFor(*menu);
            // Only behaviour presets for the current menu are offered; none means no edit this
            // step.
            if (!rows.empty()) command = MakeApplyBehaviourCommand(*doc, *rows[pick(static_cast<int>(rows.size()))]);
            break;
        }
        case 9: {
            const auto& rows = presets.SkinRows();
            // SetUp asserts at least five skin rows, so the modulo cannot see zero; the preset is
            // copied because the whole menu is replaced by it.
            std::unique_ptr<CMenuProperties> fresh(CMenuPropertiesFactory::CreateCopy(*rows[pick(static_cast<int>(rows.size()))].preset));
            command = MakeReplaceMenuCommand(*doc, std::move(fresh), "skin");
            break;
        }
        case 10:
            // The editors' texts: HTML, CSS and footer of an accordion, the font name of the others.
            if (auto* acc = dynamic_cast<CMenuProp_Accordion_pro_v_2_0*>(menu)) {
                PushValue(*doc, &acc->m_strCss, acc->m_strCss + ".c" + std::to_string(step) + "{}\r\n");
                PushValue(*doc, &acc->m_strFooterHtml, "<b>footer " + std::to_string(step) + "</b>");
                // Only a panel with no children gets HTML text.
                if (auto* panel = dynamic_cast<CFlashMenuItemAccordion*>(item); panel && !panel->m_pFirstChild)
                    doc->Push(MakeItemValueCommand<std::string>("html", menu, panel, &panel->m_strHtmlText,
                                                                "<p>" + std::to_string(step) + "</p>", "html"));
            } else if (auto* hs = dynamic_cast<CMenuPropertiesHorAndSlide*>(menu)) {
                PushValue(*doc, &hs->m_strFontName, std::string(step % 2 ? "Verdana" : "Tahoma"));
            } else if (auto* mac = dynamic_cast<CMenuProp_MacHorSlider_pro_v_2_0*>(menu)) {
                PushValue(*doc, &mac->m_strFontName, std::string(step % 2 ? "Verdana" : "Tahoma"));
            }
            return;
        case 11: {
            if (!item) return;
            const std::string name = "pic" + std::to_string(step) + ".png";
            // The picture is written to the temporary folder, imported, and its name remembered so
            // the media checks look for it.
            work.Write("pics/" + name, "picture " + std::to_string(step));
            const std::string path = doc->ImportMediaFile(work / ("pics/" + name));
            imported.insert(name);
            // Only these two item types get a command; for any other the file is imported but not
            // referenced.
            if (auto* t = dynamic_cast<CFlashMenuItemType0*>(item))
                command = MakeItemValueCommand<std::string>("icon", menu, item, &t->m_strIcon, path, "icon",
                                                           ModifiedFlag::Structure, false);
            else if (auto* a = dynamic_cast<CFlashMenuItemAccordion*>(item))
                command = MakeItemValueCommand<std::string>("bg", menu, item, &a->m_strBgImage, path, "bg",
                                                           ModifiedFlag::Structure, false);
            break;
        }
        case 12:
        // Half the draws show the item panel, the other half the general panel.
        case 13: PanelEdit(rng, step, pick(2) ? item : nullptr); return;
        default:
            Write();  // drops unused media from the working folder
            return;
    }
    if (command) doc->Push(std::move(command));
}

void RandomEditFixture::PanelEdit(std::mt19937& rng, int step, CFlashMenuItem* item) {
    CRecordingGrid grid;
    std::unique_ptr<CPropertiesPanelBase> panel;
    if (item) {
        auto p = std::make_unique<CMenuItemPropertiesCtrl>(grid, *doc, settings);
        p->ShowItem(item);
        panel = std::move(p);
    } else {
        auto p = std::make_unique<CGenPropertiesCtrl>(grid, *doc, settings);
        p->ShowProperties(doc->Menu());
        panel = std::move(p);
    }
    // Comparing the undo index after the commit counts only edits the panel accepted.
    const int before = doc->UndoStack().Index();
    std::vector<const CRecordingGrid::Row*> rows;
    // Keeps enabled, non-category, typed rows that have a check box or a value kind other than
    // None or Colour.
    for (const auto* r : grid.Rows())
        if (r->enabled && !r->category && panel->RoleOf(r->id) == CPropertiesPanelBase::RowRole::Typed &&
            (r->hasCheck || (r->kind != GridValueKind::None && r->kind != GridValueKind::Colour)))
            rows.push_back(r);
    if (rows.empty()) return;
    const CRecordingGrid::Row& row = *rows[rng() % rows.size()];
    if (row.hasCheck) {
        grid.SetChecked(row, !row.checked);
    } else if (!row.options.empty()) {
        grid.Commit(row, row.options[rng() % row.options.size()]);
    } else if (row.kind == GridValueKind::String) {
        grid.Commit(row, "v" + std::to_string(step));
    } else if (row.kind == GridValueKind::Bool) {
        // Odd steps commit "True", even ones "False".
        grid.Commit(row, step % 2 ? "True" : "False");
    } else {
        // Step 123 commits "23".
        grid.Commit(row, std::to_string(step % 50));  // a refused value is simply no edit
    }
    if (doc->UndoStack().Index() != before) ++panelEdits;
}

