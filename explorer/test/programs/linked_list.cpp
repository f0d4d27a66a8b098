// A singly linked list built with new at its head, and freed by recursion.
#include <iostream>

struct Node {
    int value;
    Node* next;
};

Node* push(Node* head, int value)
{
    return new Node{value, head};
}

void freeAll(Node* node)
{
    if (node == nullptr) return;
    freeAll(node->next);
    std::cout << "freeing " << node->value << "\n";
    delete node;
}

int main()
{
    Node* head = nullptr;
    for (int i = 1; i <= 3; ++i) head = push(head, i * 10);
    Node* p = head->next;
    std::cout << "second is " << p->value << "\n";
    freeAll(head);
    head = nullptr;
    std::cout << "all freed" << std::endl;
}
