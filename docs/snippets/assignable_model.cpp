// A model, not Banner: a class like it that can be moved, both into a new
// object and into one that exists, so that a std::vector can erase and
// insert its elements. Neither copy exists.
#include <iostream>
#include <string>
#include <utility>
#include <vector>

class Placard {
public:
    explicit Placard(std::string text)
        : language(std::move(text))
    {
        std::cout << "  made " << language << std::endl;
        ++objectCount;
    }
    // A new placard, so it is announced and counted as the others are. The
    // other is left with no text, where a move alone would leave it unspecified.
    Placard(Placard&& other) noexcept
        : language(std::exchange(other.language, {}))
    {
        std::cout << "  move-made " << language << std::endl;
        ++objectCount;
    }
    // No new placard: this one takes the other's text, and is not counted.
    // Moved into itself, it takes back its own text.
    Placard& operator=(Placard&& other) noexcept
    {
        language = std::exchange(other.language, {});
        std::cout << "  move-assigned " << language << std::endl;
        return *this;
    }
    Placard(const Placard&) = delete;
    Placard& operator=(const Placard&) = delete;
    ~Placard()
    {
        std::cout << "  destroyed " << (language.empty() ? "an emptied placard" : language)
                  << std::endl;
    }

    static int getObjectCount()
    {
        return objectCount;
    }

private:
    std::string language;
    // NOLINTNEXTLINE(cppcoreguidelines-avoid-non-const-global-variables)
    static inline int objectCount = 0;
};

int main()
{
    std::vector<Placard> placards;
    placards.reserve(3);
    placards.emplace_back("Go");
    placards.emplace_back("Rust");
    std::cout << "erase the first:" << std::endl;
    placards.erase(placards.begin());
    std::cout << "insert at the front:" << std::endl;
    placards.insert(placards.begin(), Placard("Zig"));
    std::cout << "The number of Placard objects is " << Placard::getObjectCount() << std::endl;
    // One at a time, as the order in which a vector destroys its elements
    // differs between libraries.
    std::cout << "remove them, the last first:" << std::endl;
    placards.pop_back();
    placards.pop_back();
}
