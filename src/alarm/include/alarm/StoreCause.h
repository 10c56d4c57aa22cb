#pragma once

struct CScheduleFault;

// Why a schedule file could not be saved or loaded; None when it could.
enum class EStoreCause {
    None,
    Unknown,
    NotFound,
    BadPath, // a path the system refuses, a link loop, a line break in a media path
    TooManyOpenFiles,
    AccessDenied,
    HardwareIo,
    DiskFull,
    InUse,    // another program holds the file open or locked
    TooLarge, // over the store's largest file
    IsFolder,
    NotRegular,  // a FIFO, a device, a socket
    BadValue,    // a value out of its field's range
    Empty,       // not one byte
    NotSchedule, // bytes that are no week: junk, a file cut short
};

// The cause of a file that ReadSchedule refused with fault.
EStoreCause StoreCauseOf(const CScheduleFault& fault);
