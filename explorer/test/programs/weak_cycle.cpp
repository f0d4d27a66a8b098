// A parent and a child that point at each other: the child's pointer back
// is a weak_ptr, so the cycle does not keep them alive.
#include <iostream>
#include <memory>
#include <string>

struct Child;

struct Parent {
    std::string name;
    std::shared_ptr<Child> child;
    ~Parent() { std::cout << "parent gone" << std::endl; }
};

struct Child {
    std::weak_ptr<Parent> parent;
    ~Child() { std::cout << "child gone" << std::endl; }
};

int main()
{
    auto mum = std::make_shared<Parent>();
    mum->name = "Ada";
    mum->child = std::make_shared<Child>();
    mum->child->parent = mum;
    std::cout << "child's parent: " << mum->child->parent.lock()->name << std::endl;
}
