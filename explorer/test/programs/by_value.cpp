// A student passed by value: the copy its caller makes is the parameter
// itself. And a dog whose constructor the compiler writes, on the stack and
// on the heap.
#include <iostream>
#include <string>
#include <utility>

class Student {
public:
    explicit Student(std::string n) : name(std::move(n)) {}
    Student(const Student& other) : name(other.name) { std::cout << "copied" << std::endl; }
    std::string name;
};

class Dog {
public:
    std::string name = "Rex";
    int age = 3;
};

void greet(Student s)
{
    std::cout << "hi " << s.name << std::endl;
}

int main()
{
    Student ada("Ada");
    greet(ada);
    Dog d;
    Dog* h = new Dog;
    std::cout << d.name << " and " << h->name << std::endl;
    delete h;
}
