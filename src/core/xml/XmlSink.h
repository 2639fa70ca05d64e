#pragma once
// Where item writers put their elements: into a DOM (CXmlDomSink) or straight
// into the text that printing that DOM would give (CXmlTextSink). One writer
// feeds both, so the text of a big item tree comes without building its DOM.
#include <string>
#include <vector>

#include <pugixml.hpp>

class CXmlSink {
public:
    virtual ~CXmlSink() = default;
    // Starts a new child element of the current one; it becomes the current one.
    virtual void Open(const char* name) = 0;
    // Adds an attribute to the element just opened (before any content). As
    // pugixml stores it, the value ends at its first NUL character.
    virtual void Attribute(const char* name, const std::string& value) = 0;
    // The element's text content, as XmlSetText gives it (nothing for "").
    virtual void Text(const std::string& text) = 0;
    // Ends the current element; its parent becomes the current one again.
    virtual void Close() = 0;
};

// Appends elements under `parent` (an element or a document).
class CXmlDomSink : public CXmlSink {
public:
    explicit CXmlDomSink(pugi::xml_node parent) : m_nodes{parent} {}
    void Open(const char* name) override;
    void Attribute(const char* name, const std::string& value) override;
    void Text(const std::string& text) override;
    void Close() override;

private:
    std::vector<pugi::xml_node> m_nodes;
};

// Appends the elements' XML text to `out` byte for byte as the clear documents
// are saved: pugixml's raw print (its escapes, "<a/>" for an empty element)
// with a line break between every two adjacent tags.
class CXmlTextSink : public CXmlSink {
public:
    explicit CXmlTextSink(std::string& out) : m_out(out) {}
    void Open(const char* name) override;
    void Attribute(const char* name, const std::string& value) override;
    void Text(const std::string& text) override;
    void Close() override;

private:
    void EndStartTag();
    void BeginTag();

    std::string& m_out;
    std::vector<const char*> m_open;  // names of the open elements
    bool m_bStartTagOpen = false;     // "<name attr=..." written, ">" not yet
};
