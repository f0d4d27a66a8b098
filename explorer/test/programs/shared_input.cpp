// A person shared by two owners, named from the first line of input: it
// lives until its last owner lets go.
#include <iostream>
#include <memory>
#include <string>
#include <utility>

class Person {
public:
    explicit Person(std::string given) : name(std::move(given)) {}
    ~Person() { std::cout << "goodbye, " << name << std::endl; }
    Person(const Person&) = delete;
    Person& operator=(const Person&) = delete;

private:
    std::string name;
};

int main()
{
    std::string line;
    if (!std::getline(std::cin, line)) {
        line = "nobody";
    }
    auto first = std::make_shared<Person>(line);
    auto second = first;
    first.reset();
    std::cout << "one owner left" << std::endl;
    second.reset();
    std::cout << "none left" << std::endl;
}
