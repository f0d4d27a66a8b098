// A global and a function's static: built before main and on first use,
// destroyed after main returns, in reverse.
#include <iostream>
#include <string>
#include <utility>

class Logger {
public:
    explicit Logger(std::string n) : name(std::move(n)) { std::cout << "hello " << name << std::endl; }
    ~Logger() { std::cout << "bye " << name << std::endl; }
    Logger(const Logger&) = delete;
    Logger& operator=(const Logger&) = delete;

private:
    std::string name;
};

Logger global("global");

int main()
{
    static Logger local("local");
    std::cout << "main" << std::endl;
}
