// An exception the library catches itself: an istream reading through a
// streambuf of the program's that throws sets its badbit, and the program
// runs on.
#include <iostream>
#include <stdexcept>
#include <streambuf>

class Failing : public std::streambuf {
protected:
    int_type underflow() override { throw std::runtime_error("no input"); }
};

int main()
{
    Failing source;
    std::istream in(&source);
    int number = 0;
    in >> number;
    std::cout << "bad " << in.bad() << std::endl;
    number = 2;
    std::cout << number << std::endl;
}
