// Each pass of a loop: a range-for's reference bound to the next element of
// a vector whose storage has room for one more, and a variable of the
// loop's body built anew, not alive before its declaration runs again.
#include <iostream>
#include <string>
#include <vector>

int main()
{
    std::vector<std::string> names{"ada", "bob", "cy"};
    names.reserve(4);
    for (const std::string& name : names) {
        std::cout << name << std::endl;
    }
    for (int pass = 0; pass < 2; ++pass) {
        int count = 10;
        count += pass;
        std::cout << count << std::endl;
    }
    int* last = new int(3);
    std::cout << *last << std::endl;
    delete last;
}
