// The user's own records.h, which no header of the search's may shadow.

#pragma once

struct Reading {
    int sensor;
    bool operator==(const Reading& other) const { return sensor == other.sensor; }
};
