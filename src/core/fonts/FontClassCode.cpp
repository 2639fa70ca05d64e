#include "fonts/FontClassCode.h"

namespace {

class AbcBytes {
public:
    void U8(uint32_t v) { m_data.push_back(static_cast<uint8_t>(v)); }
    void U16(uint32_t v) {
        U8(v & 0xFF);
        U8((v >> 8) & 0xFF);
    }
    // Variable-length unsigned integer of the bytecode format.
    void U30(uint32_t v) {
        do {
            uint8_t b = v & 0x7F;
            v >>= 7;
            if (v) b |= 0x80;
            U8(b);
        } while (v);
    }
    void Raw(const std::vector<uint8_t>& v) { m_data.insert(m_data.end(), v.begin(), v.end()); }
    void Raw(const std::string& s) { m_data.insert(m_data.end(), s.begin(), s.end()); }
    std::vector<uint8_t>& Data() { return m_data; }

private:
    std::vector<uint8_t> m_data;
};

}  // namespace

// Constant pool, three methods (constructor, class and script initialisers),
// one instance, one class, one script that defines it.
std::vector<uint8_t> FontClassBytecode(const std::string& className) {
    AbcBytes a;
    a.U16(16);  // minor version
    a.U16(46);  // major version
    a.U30(0);   // ints
    a.U30(0);   // uints
    a.U30(0);   // doubles
    const std::vector<std::string> strings = {"", className, "flash.text", "Font", "Object"};
    a.U30(static_cast<uint32_t>(strings.size() + 1));
    for (const auto& s : strings) {
        a.U30(static_cast<uint32_t>(s.size()));
        a.Raw(s);
    }
    // Namespaces: 1 = the top-level package, 2 = flash.text.
    a.U30(3);
    a.U8(0x16);
    a.U30(1);
    a.U8(0x16);
    a.U30(3);
    a.U30(0);  // namespace sets
    // Multinames: 1 = the class, 2 = flash.text.Font, 3 = Object.
    a.U30(4);
    a.U8(0x07);
    a.U30(1);
    a.U30(2);
    a.U8(0x07);
    a.U30(2);
    a.U30(4);
    a.U8(0x07);
    a.U30(1);
    a.U30(5);
    // Methods: 0 constructor, 1 class initialiser, 2 script initialiser.
    a.U30(3);
    for (int i = 0; i < 3; ++i) {
        a.U30(0);  // parameters
        a.U30(0);  // return type: any
        a.U30(0);  // no name
        a.U8(0);   // flags
    }
    a.U30(0);  // metadata
    a.U30(1);  // classes
    a.U30(1);  // instance name
    a.U30(2);  // super class
    a.U8(0x01);  // sealed
    a.U30(0);  // interfaces
    a.U30(0);  // constructor method
    a.U30(0);  // instance traits
    a.U30(1);  // class initialiser method
    a.U30(0);  // class traits
    a.U30(1);  // scripts
    a.U30(2);  // script initialiser
    a.U30(1);  // one trait: the class
    a.U30(1);
    a.U8(0x04);
    a.U30(1);  // slot
    a.U30(0);  // class index
    struct Body {
        uint32_t method, maxStack, locals, initScope, maxScope;
        std::vector<uint8_t> code;
    };
    const std::vector<Body> bodies = {
        // getlocal0, pushscope, getlocal0, constructsuper 0, returnvoid
        {0, 1, 1, 4, 5, {0xD0, 0x30, 0xD0, 0x49, 0x00, 0x47}},
        // getlocal0, pushscope, returnvoid
        {1, 1, 1, 3, 4, {0xD0, 0x30, 0x47}},
        // getlocal0, pushscope, getscopeobject 0, getlex Object, pushscope,
        // getlex Font, pushscope, getlex Font, newclass 0, popscope, popscope,
        // initproperty <class>, returnvoid
        {2, 2, 1, 1, 4,
         {0xD0, 0x30, 0x65, 0x00, 0x60, 0x03, 0x30, 0x60, 0x02, 0x30, 0x60, 0x02, 0x58, 0x00, 0x1D, 0x1D, 0x68, 0x01,
          0x47}},
    };
    a.U30(static_cast<uint32_t>(bodies.size()));
    for (const Body& b : bodies) {
        a.U30(b.method);
        a.U30(b.maxStack);
        a.U30(b.locals);
        a.U30(b.initScope);
        a.U30(b.maxScope);
        a.U30(static_cast<uint32_t>(b.code.size()));
        a.Raw(b.code);
        a.U30(0);  // exceptions
        a.U30(0);  // traits
    }
    return a.Data();
}

std::vector<uint8_t> FontClassAbcTag(const std::string& className) {
    std::vector<uint8_t> tag = {1, 0, 0, 0, 0};  // lazy initialise; no name
    const std::vector<uint8_t> code = FontClassBytecode(className);
    tag.insert(tag.end(), code.begin(), code.end());
    return tag;
}
