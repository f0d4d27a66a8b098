// Objects of static storage duration are destroyed after main returns, in
// the reverse order of their construction, and std::cout still works then.
#include <iostream>

namespace {

class Announced {
public:
    explicit Announced(const char* newName)
        : name(newName)
    {
        std::cout << "made " << name << std::endl;
    }
    ~Announced()
    {
        std::cout << "destroyed " << name << std::endl;
    }
    Announced(const Announced&) = delete;
    Announced& operator=(const Announced&) = delete;
    Announced(Announced&&) = delete;
    Announced& operator=(Announced&&) = delete;

private:
    const char* name;
};

const Announced first("the first global");
const Announced second("the second global");

void useLocal()
{
    static const Announced inFunction("the function's static");
}

} // namespace

int main()
{
    std::cout << "main starts" << std::endl;
    useLocal();
    std::cout << "main returns" << std::endl;
}
