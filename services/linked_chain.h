// The program's lists (users, ban filters, file lines) are singly linked chains of heap
// records that their owner frees.
#pragma once

// Frees every record from the first along its next pointer; the first pointer ends null.
template <typename tstNode>
void fvoFreeChain(tstNode*& first, tstNode* tstNode::*next) {
    while (first != nullptr) {
        tstNode* following = first->*next;
        delete first;
        first = following;
    }
}
