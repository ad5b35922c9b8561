// The in-memory records that the archive layouts (layouts.h) map to file
// records: the full edition's, with its list link, and the early editions'.
#pragma once

struct student {
    long long num;
    char name[20];
    int age;
    char sex[7];
    char birthday[20];
    char tel[15];
    char email[30];
    char addr[100];
    student *next;
};

namespace early {

// The number is text, and the address comes before the telephone.
struct student {
    char num[20];
    char name[20];
    int age;
    char sex[7];
    char birthday[20];
    char addr[100];
    char tel[15];
    char email[30];
};

} // namespace early
