// Figures for the XML layer: scrambling against a plain copy of the same
// bytes, and codec / DOM helper throughput on a 1 MB menu document.
#include <algorithm>
#include <ctime>
#include <cstdio>
#include <cstring>
#include <functional>
#include <string>
#include <vector>

#include "ScrambleKey.h"
#include "menu/FlashMenuItemAccordion.h"
#include "xml/Scramble.h"
#include "xml/XMLManager.h"
#include "xml/XmlHelpers.h"

namespace {

// Every timed body stores a result here; being volatile, the stores cannot be dropped, so the work
// that produced them is kept too.
volatile size_t g_sink;

// Reads the calling thread's CPU clock as seconds; for example tv_sec 2 and tv_nsec 500000000 give
// 2.5.
double ThreadSeconds() {
    timespec ts{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &ts);
    return ts.tv_sec + ts.tv_nsec / 1e9;
}

// Best CPU time of this thread over `runs` calls, in seconds: CPU time rather
// than wall time, so that other work on a shared machine does not count.
double Best(int runs, const std::function<void()>& f) {
    // Starting at 1e30 lets the first run always replace it; with runs of 0 the 1e30 itself is
    // returned.
    double best = 1e30;
    for (int i = 0; i < runs; ++i) {
        double t0 = ThreadSeconds();
        f();
        best = std::min(best, ThreadSeconds() - t0);
    }
    return best;
}

// Menu-like text: markup, attribute values, blanks, tabs, line breaks, Cyrillic.
std::string MakeText(size_t size) {
    const std::string chunk =
        "<item text=\"Главная страница\" url=\"http://example.com/a?b=1&amp;c=2\" open_window=\"_self\" "
        "colorize_color_normal=\"0xFFAA00\" alpha=\"0.75\">\n\t<title_area><text pos_x=\"12\" pos_y=\"-3\">"
        "Products &amp; services</text></title_area>\n";
    std::string text;
    // The loop can pass `size` by up to one chunk before the resize below, hence the extra chunk
    // in the reservation.
    text.reserve(size + chunk.size());
    while (text.size() < size) text += chunk;
    // The cut can fall anywhere inside the last chunk, so the text ends partway through a chunk.
    text.resize(size);
    return text;
}

void BenchScramble() {
    // 10 << 20 is 10,485,760 bytes, printed below as "10 MB".
    const size_t size = 10u << 20;
    const std::string clear = MakeText(size);
    const std::string key = kScrambleKey;
    std::vector<char> buffer(size);
    std::memcpy(buffer.data(), clear.data(), size);  // touch the pages once

    double tMemcpy = Best(9, [&] {
        std::memcpy(buffer.data(), clear.data(), size);
        // Reading one byte of the destination makes the copy's result observable.
        g_sink = static_cast<size_t>(buffer[size / 2]);
    });
    double tCopy = Best(9, [&] {
        // Each run pays for allocating and freeing the copy, unlike the memcpy into the
        // preallocated buffer.
        std::string copy = clear;
        g_sink = copy.size();
    });
    std::string scrambled;
    // The last scrambled result is kept outside the lambda because it is the input of the
    // unscramble timing.
    double tScramble = Best(9, [&] { scrambled = ScrambleText(clear, key); });
    std::string back;
    double tUnscramble = Best(9, [&] { back = UnscrambleText(scrambled, key); });
    // The check runs after timing and only prints; the figures are reported either way.
    if (back != clear) std::printf("ERROR: round trip differs\n");

    // Bytes per second in millions: 10,485,760 bytes in 0.005 s gives about 2097 MB/s.
    auto mbps = [&](double s) { return size / s / 1e6; };
    std::printf("10 MB text (best CPU time of 9)\n");
    std::printf("  memcpy into a buffer     %8.2f ms  %8.0f MB/s\n", tMemcpy * 1e3, mbps(tMemcpy));
    std::printf("  std::string copy         %8.2f ms  %8.0f MB/s\n", tCopy * 1e3, mbps(tCopy));
    std::printf("  ScrambleText             %8.2f ms  %8.0f MB/s  %5.1fx memcpy  %5.1fx string copy\n",
                tScramble * 1e3, mbps(tScramble), tScramble / tMemcpy, tScramble / tCopy);
    std::printf("  UnscrambleText           %8.2f ms  %8.0f MB/s  %5.1fx memcpy  %5.1fx string copy\n",
                tUnscramble * 1e3, mbps(tUnscramble), tUnscramble / tMemcpy, tUnscramble / tCopy);
}

// An accordion menu_structure of about `size` bytes, written by the item classes.
std::string MakeMenuDocument(size_t size, int& items) {
    CFlashMenuItem root;
    items = 0;
    std::string text;
    // With 8 children under each top-level item, a pass holds n × 9 items; n = 64 gives 576.
    int perLevel = 8;
    // n doubles until the written text reaches `size`, and the first pass that does is returned,
    // so the result can be well above `size`.
    for (int n = 64;; n *= 2) {
        // The destructor and placement new rebuild the root in the same storage, so each pass
        // starts with a root that has no children.
        root.~CFlashMenuItem();
        ::new (&root) CFlashMenuItem;
        // The count is reset so that it describes only the pass that is returned.
        items = 0;
        for (int i = 0; i < n; ++i) {
            auto* top = new CFlashMenuItemAccordion;
            top->m_strTitleText = "Section " + std::to_string(i);
            // This gives each section its own colour: i = 0 gives 0x010203, i = 1 gives 0x020406.
            top->m_clrActive = 0x10203 * (i + 1);
            // i % 5 is an integer before the division, so alphas cycle 0.5 to 0.9; i = 7 gives
            // 0.7.
            top->m_dAlphaActive = 0.5 + i % 5 / 10.0;
            root.AddChild(top);
            ++items;
            for (int j = 0; j < perLevel; ++j) {
                auto* child = new CFlashMenuItemAccordion;
                child->m_strTitleText = "Page " + std::to_string(j);
                child->m_strUrl = "http://example.com/" + std::to_string(i) + "/" + std::to_string(j);
                child->m_strHtmlText = "<p>Text of page " + std::to_string(j) + "</p>";
                child->m_bColorAndAlpha = j % 2;
                top->AddChild(child);
                ++items;
            }
        }
        pugi::xml_document doc;
        pugi::xml_node structure = doc.append_child("menu_structure");
        // Writing starts from the root's first child and goes into a new "item" element under
        // menu_structure.
        CFlashMenuItemAccordion::WriteAccordionItem(static_cast<CFlashMenuItemAccordion*>(root.m_pFirstChild),
                                                    structure.append_child("item"), structure);
        text = XmlNodeText(doc);
        if (text.size() >= size) return text;
    }
}

// Visits every element below `node` through the helpers, reading every attribute
// with the codec its name suggests; returns how many values were read.
size_t ReadAll(pugi::xml_node node) {
    size_t n = 0;
    // The walk starts at the first non-comment child and then takes every sibling; non-element
    // nodes are skipped just below.
    for (pugi::xml_node child = XmlFirstNonComment(node); child; child = child.next_sibling()) {
        if (child.type() != pugi::node_element) continue;
        for (pugi::xml_attribute a : child.attributes()) {
            const std::string name = a.name();
            // The tests are substring matches taken in order, so a name such as
            // "colorize_color_normal" is read as a colour, and a name holding both "color" and
            // "alpha" is read as a colour.
            if (name.find("color") != std::string::npos) {
                uint32_t c = 0;
                XmlReadColor(child, name, c);
                g_sink = c;
            } else if (name.find("alpha") != std::string::npos) {
                double d = 0;
                XmlReadReal(child, name, d);
                g_sink = static_cast<size_t>(d * 10);
            } else if (name.find("pos") != std::string::npos || name.find("from") != std::string::npos ||
                       name.find("round") != std::string::npos || name.find("blur") != std::string::npos ||
                       name == "wh") {
                int32_t i = 0;
                XmlReadInt(child, name, i);
                g_sink = static_cast<size_t>(i);
            } else {
                std::string s;
                XmlReadString(child, name, s);
                g_sink = s.size();
            }
            // Each attribute counts once, whichever codec read it.
            ++n;
        }
        g_sink = XmlGetText(child).size();
        // The recursion goes as deep as the document's nesting.
        n += ReadAll(child);
    }
    return n;
}

void BenchDocument() {
    int items = 0;
    // The target is 1u << 20, that is 1,048,576 bytes.
    const std::string text = MakeMenuDocument(1u << 20, items);
    const double mb = text.size() / 1e6;
    std::printf("\nMenu document: %.2f MB, %d accordion items (best CPU time of 7)\n", mb, items);

    // Each run also constructs and destroys the document, so that cost is inside the parse time.
    double tParse = Best(7, [&] {
        pugi::xml_document doc;
        doc.load_buffer(text.data(), text.size(), XmlLoadFlags());
        g_sink = doc.first_child() ? 1 : 0;
    });
    // This single parse feeds the print, walk and model timings, so none of them includes parsing.
    pugi::xml_document doc;
    doc.load_buffer(text.data(), text.size(), XmlLoadFlags());
    double tPrint = Best(7, [&] { g_sink = XmlNodeText(doc).size(); });
    size_t values = 0;
    double tRead = Best(7, [&] { values = ReadAll(doc); });

    // Codec throughput on their own.
    const int codecRuns = 1000000;
    // Each iteration does 3 writes and 4 reads, which is the 7 used for the per-conversion figure.
    double tCodecs = Best(5, [&] {
        size_t s = 0;
        for (int i = 0; i < codecRuns; ++i) {
            s += XmlIntToText(i - 500000).size();
            // The product wraps in 32 bits and the mask keeps the low 24 bits, spreading colours
            // over 0 to 0xFFFFFF.
            s += XmlColorToText(static_cast<uint32_t>(i) * 2654435761u & 0xFFFFFF).size();
            s += XmlRealToText(i / 1000.0).size();
            int32_t v = 0; uint32_t c = 0; double d = 0; bool b = false;
            // The read inputs are the same literals on every iteration.
            XmlTextToInt("-12345", v);
            XmlTextToColor("0x12AB0C", c);
            XmlTextToReal("0.755", d);
            XmlTextToBool("Enable", b);
            // The results are summed into g_sink so the conversions are not discarded.
            s += static_cast<size_t>(v) + c + static_cast<size_t>(d) + b;
        }
        g_sink = s;
    });

    // Each run reads into a fresh root, starting from the first "item" child of the parsed
    // document's element.
    double tModelRead = Best(5, [&] {
        CFlashMenuItem root;
        pugi::xml_node structure = doc.document_element();
        CFlashMenuItemAccordion::ReadAccordionItem(new CFlashMenuItemAccordion, XmlFindChild(structure, "item"),
                                                   &root);
        g_sink = root.GetChildCount();
    });
    // The model is read once outside the timing, so the write figure covers writing alone.
    CFlashMenuItem model;
    CFlashMenuItemAccordion::ReadAccordionItem(new CFlashMenuItemAccordion,
                                               XmlFindChild(doc.document_element(), "item"), &model);
    double tModelWrite = Best(5, [&] {
        pugi::xml_document out;
        pugi::xml_node structure = out.append_child("menu_structure");
        CFlashMenuItemAccordion::WriteAccordionItem(static_cast<CFlashMenuItemAccordion*>(model.m_pFirstChild),
                                                    structure.append_child("item"), structure);
        g_sink = structure.first_child() ? 1 : 0;
    });

    std::printf("  pugixml parse            %8.2f ms  %8.1f MB/s\n", tParse * 1e3, mb / tParse);
    std::printf("  print (XmlNodeText)      %8.2f ms  %8.1f MB/s\n", tPrint * 1e3, mb / tPrint);
    // Walk time is also given as a multiple of the parse time of the same text.
    std::printf("  walk + read %zu values   %8.2f ms  %8.1f M values/s  %5.2fx parse\n", values, tRead * 1e3,
                values / tRead / 1e6, tRead / tParse);
    std::printf("  ReadAccordionItem tree   %8.2f ms  %8.0f items/s   %5.2fx parse\n", tModelRead * 1e3,
                items / tModelRead, tModelRead / tParse);
    std::printf("  WriteAccordionItem tree  %8.2f ms  %8.0f items/s   %5.2fx print\n", tModelWrite * 1e3,
                items / tModelWrite, tModelWrite / tPrint);
    // Nanoseconds per conversion: 70 ms over 1,000,000 × 7 conversions is 10 ns.
    std::printf("  codecs: 3 writes + 4 reads x %d  %8.2f ms  %6.1f ns per conversion\n", codecRuns,
                tCodecs * 1e3, tCodecs / (codecRuns * 7.0) * 1e9);
}

}  // namespace

// The scramble figures are printed first, then the document figures.
int main() {
    BenchScramble();
    BenchDocument();
    return 0;
}
