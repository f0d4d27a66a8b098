// A student with a string and a vector member, and a map of scores beside.
#include <iostream>
#include <map>
#include <string>
#include <vector>

class Student {
public:
    explicit Student(std::string n) : name(std::move(n)) {}
    void add(int mark) { marks.push_back(mark); }
    std::string name;
    std::vector<int> marks;
};

int main()
{
    Student ada("Ada");
    ada.add(90);
    ada.add(85);
    std::map<std::string, int> best;
    best["Ada"] = 90;
    best["Alan"] = 77;
    std::cout << ada.name << " has " << ada.marks.size() << " marks" << std::endl;
}
