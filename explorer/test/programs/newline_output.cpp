// Writes its lines with "\n", as most learners do, and one with std::endl:
// on a terminal each line is out when the statement that writes it is done.
#include <iostream>

int main()
{
    std::cout << "first\n";
    int count = 2;
    std::cout << "second, count " << count << "\n";
    std::cerr << "a word on standard error\n";
    std::cout << "third" << std::endl;
    std::cout << "no newline";
    count = 3;
    return 0;
}
