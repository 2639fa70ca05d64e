#pragma once
// The ActionScript 3 class that a font movie registers its font with:
// `public class <name> extends flash.text.Font {}` in the top-level package.
// The converter writes it; the checks of a font movie compare against it, so a
// movie whose only code is this class is known to run nothing else.
#include <cstdint>
#include <string>
#include <vector>

// The bytecode (an ABC file) of the class.
std::vector<uint8_t> FontClassBytecode(const std::string& className);
// The whole body of the DoABC tag that carries it (flags, empty name, bytecode).
std::vector<uint8_t> FontClassAbcTag(const std::string& className);
