// References to what no variable holds: a temporary a const reference keeps
// alive, one passed to a call, the exception a handler catches; a string
// literal; and a global whose string member is built before main.
#include <iostream>
#include <stdexcept>
#include <string>

struct Logger {
    Logger() : name("log") { std::cout << "logger " << name << std::endl; }
    std::string name;
};

Logger logger;

void greet(const std::string& who)
{
    std::cout << "hello " << who << std::endl;
}

int main()
{
    const char* word = "a literal longer than twenty letters";
    const std::string& kept = std::string("kept alive");
    greet(std::string("ada"));
    try {
        throw std::runtime_error("boom");
    } catch (const std::exception& e) {
        std::cout << e.what() << std::endl;
    }
    std::cout << word << " " << kept << std::endl;
}
