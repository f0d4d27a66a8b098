// A getter overloaded on what it is called on: a reference into a banner
// that lives on, a string of its own from a temporary, which then cannot
// dangle.
#include <iostream>
#include <string>
#include <utility>

namespace {

class Sign {
public:
    explicit Sign(std::string text)
        : language(std::move(text))
    {
    }
    const std::string& getLanguage() const&
    {
        return language;
    }
    // A temporary gives its text away, as it ends with the statement.
    std::string getLanguage() &&
    {
        return std::move(language);
    }

private:
    std::string language;
};

} // namespace

int main()
{
    const Sign sign("Rust");
    const std::string& kept = sign.getLanguage();
    const std::string& fromTemporary = Sign("Go").getLanguage();
    std::cout << "I love " << kept << " and " << fromTemporary << std::endl;
}
