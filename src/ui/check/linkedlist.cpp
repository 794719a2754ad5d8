#include "linkedlist.h"

LinkedList *LinkedList::first = nullptr;
LinkedList *LinkedList::last = nullptr;
