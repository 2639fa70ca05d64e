#pragma once
// Where item writers put their elements: into a DOM (CXmlDomSink) or straight
// into the text that printing that DOM would give (CXmlTextSink). One writer
// feeds both, so the text of a big item tree comes without building its DOM.
#include <string>
#include <string_view>
#include <vector>

#include <pugixml.hpp>

class CXmlSink {
public:
    virtual ~CXmlSink() = default;
    // Names are NUL-terminated constants; the lengths of literals are taken at
    // compile time.
    // Starts a new child element of the current one; it becomes the current one.
    void Open(const char* name) { OpenElement(name, std::char_traits<char>::length(name)); }
    // Adds an attribute to the element just opened (before any content). As
    // pugixml stores it, the value ends at its first NUL character.
    void Attribute(const char* name, const std::string& value) {
        PutAttribute(name, std::char_traits<char>::length(name), value);
    }
    void Attribute(std::string_view name, const std::string& value) { PutAttribute(name.data(), name.size(), value); }
    // The element's text content, as XmlSetText gives it (nothing for "").
    virtual void Text(const std::string& text) = 0;
    // Ends the current element; its parent becomes the current one again.
    virtual void Close() = 0;

protected:
    virtual void OpenElement(const char* name, size_t length) = 0;
    virtual void PutAttribute(const char* name, size_t length, const std::string& value) = 0;
};

// Appends elements under `parent` (an element or a document).
class CXmlDomSink : public CXmlSink {
public:
    explicit CXmlDomSink(pugi::xml_node parent) : m_nodes{parent} {}
    void Text(const std::string& text) override;
    void Close() override;

protected:
    void OpenElement(const char* name, size_t length) override;
    void PutAttribute(const char* name, size_t length, const std::string& value) override;

private:
    std::vector<pugi::xml_node> m_nodes;
};

// Appends the elements' XML text to `out` byte for byte as the clear documents
// are saved: pugixml's raw print (its escapes, "<a/>" for an empty element)
// with a line break between every two adjacent tags.
class CXmlTextSink : public CXmlSink {
public:
    explicit CXmlTextSink(std::string& out) : m_out(out) {}
    void Text(const std::string& text) override;
    void Close() override;

protected:
    void OpenElement(const char* name, size_t length) override;
    void PutAttribute(const char* name, size_t length, const std::string& value) override;

private:
    void EndStartTag();
    void BeginTag();

    std::string& m_out;
    std::vector<std::string_view> m_open;  // names of the open elements
    bool m_bStartTagOpen = false;     // "<name attr=..." written, ">" not yet
};
