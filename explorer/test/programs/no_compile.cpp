// Does not compile: the member is private.
#include <iostream>

class Secret {
    int hidden = 42;
};

int main()
{
    const Secret secret;
    std::cout << secret.hidden << std::endl;
}
