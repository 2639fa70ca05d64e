/*
 * Saves each variable's previous value, or the fact that it was absent, before setting or removing
 * it. The destructor then puts all of them back.
 */
#pragma once
// Sets (or, with nullptr, removes) environment variables for one test and
// puts the old values back afterwards.
#include <cstdlib>
#include <optional>
#include <string>
#include <utility>
#include <vector>

class ScopedEnv {
public:
    ScopedEnv(std::initializer_list<std::pair<const char*, const char*>> values) {
        for (const auto& [name, value] : values) {
            const char* old = std::getenv(name);
            m_saved.emplace_back(name, old ? std::optional<std::string>(old) : std::nullopt);
            if (value) setenv(name, value, 1);
            else unsetenv(name);
        }
    }
    ~ScopedEnv() {
        // Restoring in reverse order means that when a name is listed twice, the value saved first
        // (the real original) is applied last.
        for (auto it = m_saved.rbegin(); it != m_saved.rend(); ++it) {
            if (it->second) setenv(it->first.c_str(), it->second->c_str(), 1);
            else unsetenv(it->first.c_str());
        }
    }
    // With copying deleted, the old values are restored only once.
    ScopedEnv(const ScopedEnv&) = delete;
    ScopedEnv& operator=(const ScopedEnv&) = delete;

private:
    std::vector<std::pair<std::string, std::optional<std::string>>> m_saved;
};
