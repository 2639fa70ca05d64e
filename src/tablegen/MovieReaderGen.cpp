// Writes the movies' settings readers (Haxe classes) from the editor's setting
// tables, so both sides read the same attributes of the same elements.
// Usage: larkspire-tablegen <output folder>
#include <cstring>
#include <fstream>
#include <iostream>
#include <string>
#include <vector>

namespace {

struct Row {
    bool element;
    const char* kind;
    const char* name;   // attribute; element path for element rows
    const char* flags;  // flag names as written in the table; the rule for element rows
    const char* field;  // movie field, "" when the movies do not take it from here
};

// The movie field is spelled after expansion (shared rows name their object
// through LK_MOVIE_TIMING).
#define LK_TEXT(x) #x
#define LK_EXPANDED_TEXT(x) LK_TEXT(x)
#define LK_ELEMENT(path, rule) Row{true, "", path, #rule, ""},
#define LK_SETTING(kind, attribute, member, flags, movieField) \
    Row{false, #kind, attribute, #flags, LK_EXPANDED_TEXT(movieField)},

const Row kHorClassicGeneral[] = {
#include "menutypes/tables/HorClassicGeneral.def"
};
const Row kSlideDownGeneral[] = {
#include "menutypes/tables/SlideDownGeneral.def"
};
const Row kBgMusic[] = {
#include "menutypes/tables/BgMusic.def"
};
const Row kMacGeneral[] = {
#include "menutypes/tables/MacGeneral.def"
};
const Row kMacLevel[] = {
#include "menutypes/tables/MacLevel.def"
};
const Row kMacMedia[] = {
#include "menutypes/tables/MacMedia.def"
};
const Row kMacBehaviour[] = {
#include "menutypes/tables/MacBehaviour.def"
};
const Row kAccordionGeneral[] = {
#include "menutypes/tables/AccordionGeneral.def"
};
const Row kHorSlideLevel[] = {
#include "menutypes/tables/HorSlideLevel.def"
};
const Row kHorSlideBehaviour[] = {
#include "menutypes/tables/HorSlideBehaviour.def"
};

struct Reader {
    const char* function;
    const char* target;  // Haxe type of the settings object
    const Row* rows;
    size_t count;
    // A missing required element ends the reading there (each element needs
    // the one before it); otherwise its attributes are passed over.
    bool stopAtMissing = false;
};

template <size_t N>
Reader Make(const char* function, const char* target, const Row (&rows)[N], bool stopAtMissing = false) {
    return {function, target, rows, N, stopAtMissing};
}

struct HaxeClass {
    const char* name;
    std::vector<Reader> readers;
};

bool Has(const char* flags, const char* flag) { return std::strstr(flags, flag) != nullptr; }

std::string Quote(const std::string& s) { return "\"" + s + "\""; }

// X.child(X.child(base, "a"), "b") for the path "a/b".
std::string PathExpression(const std::string& path) {
    std::string expr = "base";
    size_t start = 0;
    while (start <= path.size()) {
        const size_t slash = path.find('/', start);
        const std::string step = path.substr(start, slash == std::string::npos ? std::string::npos : slash - start);
        expr = "X.child(" + expr + ", " + Quote(step) + ")";
        if (slash == std::string::npos) break;
        start = slash + 1;
    }
    return expr;
}

// One assignment; a missing value keeps the field as it is, except for the
// kinds the editor always assigns (reals and saturations).
std::string Assignment(const Row& r, bool& needsText) {
    const std::string f = std::string("s.") + r.field;
    const std::string a = Quote(r.name);
    const std::string kind = r.kind;
    if (kind == "Int") return f + " = X.int(e, " + a + ", " + f + ");";
    if (kind == "Bool") return f + " = X.bool(e, " + a + ", " + f + ");";
    if (kind == "Colour") return f + " = X.colour(e, " + a + ", " + f + ");";
    if (kind == "Saturation") return f + " = X.percent(e, " + a + ");";
    if (kind == "Real")
        return Has(r.flags, "kIfSet") ? f + " = X.realIfPresent(e, " + a + ", " + f + ");" : f + " = X.real(e, " + a + ");";
    if (kind == "Text") {
        needsText = true;
        return "{ var t = X.child(e, " + a + "); if (t != null) " + f + " = textOf(t); }";
    }
    if (Has(r.flags, "kEmptyIsDefault")) return "if (X.str(e, " + a + ") != \"\") " + f + " = X.str(e, " + a + ");";
    return f + " = X.str(e, " + a + ", " + f + ");";
}

// The statements of a block one level out (they no longer sit in an `if`).
std::string Unindented(const std::string& block) {
    std::string out;
    size_t start = 0;
    while (start < block.size()) {
        const size_t end = block.find('\n', start);
        const std::string line = block.substr(start, end - start);
        out += (line.rfind("    ", 0) == 0 ? line.substr(4) : line) + "\n";
        if (end == std::string::npos) break;
        start = end + 1;
    }
    return out;
}

std::string Function(const Reader& reader, bool& needsText) {
    std::string body;
    std::string block;  // the statements of the current element
    std::string open = "e = base;";
    bool stops = reader.stopAtMissing;  // the first block stands for `base` itself
    auto flush = [&]() {
        if (stops && !(block.empty() && open == "e = base;"))
            body += "        " + open + "\n        if (e == null) return;\n" + Unindented(block);
        else if (!block.empty())
            body += "        " + open + "\n        if (e != null) {\n" + block + "        }\n";
        block.clear();
    };
    for (size_t i = 0; i < reader.count; ++i) {
        const Row& r = reader.rows[i];
        if (r.element) {
            flush();
            open = "e = " + PathExpression(r.name) + ";";
            stops = reader.stopAtMissing && Has(r.flags, "kRequired");
            continue;
        }
        if (!*r.field) continue;
        if (Has(r.flags, "kGatesNext") && i + 1 < reader.count) {
            const Row& next = reader.rows[++i];
            block += "            if (X.str(e, " + Quote(r.name) + ") != \"\") {\n";
            block += "                " + Assignment(r, needsText) + "\n";
            if (*next.field) block += "                " + Assignment(next, needsText) + "\n";
            block += "            }\n";
            continue;
        }
        block += "            " + Assignment(r, needsText) + "\n";
    }
    flush();
    return std::string("    public static function ") + reader.function + "(base:Null<Xml>, s:" + reader.target +
           "):Void {\n        var e:Null<Xml>;\n" + body + "    }\n";
}

std::string ClassText(const HaxeClass& c) {
    bool needsText = false;
    std::string functions;
    for (const Reader& r : c.readers) functions += "\n" + Function(r, needsText);
    std::string text = "// Generated at build time from the editor's setting tables; do not edit.\n"
                       "import XmlValues as X;\n\nclass " + std::string(c.name) + " {" + functions;
    if (needsText)
        text += "\n    static function textOf(el:Xml):String {\n"
                "        var c = el.firstChild();\n"
                "        return c != null && (c.nodeType == Xml.PCData || c.nodeType == Xml.CData) ? c.nodeValue : \"\";\n"
                "    }\n";
    return text + "}\n";
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::cerr << "usage: larkspire-tablegen <output folder>\n";
        return 2;
    }
    const std::vector<HaxeClass> classes = {
        {"HorSlideKeys",
         {Make("readHorClassic", "HorSlideSettings", kHorClassicGeneral),
          Make("readSlideDown", "HorSlideSettings", kSlideDownGeneral),
          Make("readMusic", "HorSlideSettings", kBgMusic), Make("readLevel", "HorSlideLevel", kHorSlideLevel),
          Make("readBehaviour", "HorSlideBehaviour", kHorSlideBehaviour, true)}},
        {"MacKeys",
         {Make("readGeneral", "MacSettings", kMacGeneral), Make("readLevel", "MacSettings.MacLevelStyle", kMacLevel),
          Make("readMusic", "MacSettings", kBgMusic), Make("readMedia", "MacSettings", kMacMedia),
          Make("readBehaviour", "MacSettings", kMacBehaviour)}},
        {"AccKeys", {Make("readGeneral", "AccSettings", kAccordionGeneral)}},
    };
    for (const HaxeClass& c : classes) {
        const std::string path = std::string(argv[1]) + "/" + c.name + ".hx";
        std::ofstream out(path, std::ios::binary | std::ios::trunc);
        out << ClassText(c);
        if (!out) {
            std::cerr << "cannot write " << path << "\n";
            return 1;
        }
    }
    return 0;
}
