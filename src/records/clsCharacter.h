#pragma once
// The character record (fields and database access are added with the record itself).
class clsCharacter {
public:
    void AddNew() {}
};
