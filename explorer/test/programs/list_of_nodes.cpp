// A singly linked list of NODES nodes built at its head, walked, and freed:
// what recording it costs grows with its steps, not with their square.
#include <iostream>

#ifndef NODES
#define NODES 5
#endif

struct Node {
    int value;
    Node* next;
};

int main()
{
    Node* head = nullptr;
    for (int i = 0; i < NODES; ++i) head = new Node{i, head};
    int sum = 0;
    for (Node* n = head; n != nullptr; n = n->next) sum += n->value;
    while (head != nullptr) {
        Node* next = head->next;
        delete head;
        head = next;
    }
    std::cout << sum << std::endl;
}
