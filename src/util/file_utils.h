// Directory creation, line reading, lock files and careful opening of files others may plant.
#pragma once

#include <cstdio>
#include <sys/types.h>

class text_buffer;

int fget_line(FILE* file, char* buffer, int size);
bool quor_recursive_mkdir(const char* path, mode_t mode, text_buffer* failure_text);
bool quor_create_and_check_writeable_directory(const char* path, mode_t mode, text_buffer* failure_text);
// Opens (creating, mode 0600) and locks a regular file without waiting; never through a link
// planted under its name. -1 with errno set when it cannot: EWOULDBLOCK/EAGAIN/EACCES when another
// process holds the lock, ELOOP or EINVAL when the name is a link or not a regular file.
int lock_file(const char* path);
bool unlock_file(int fd);

// A directory of this user alone: not a symbolic link, owned by the user, mode exactly 0700.
bool is_private_directory(const char* path);

enum class open_result {
  opened,       // *file is open for reading
  absent,       // nothing by that name (or a missing directory on the way)
  unreadable,   // it exists but cannot be opened (permission, I/O error); *error holds errno
  not_regular,  // a FIFO, device, socket or directory (or a refused link): refused without waiting on it
};
// The player's own files may be links; files in a folder others can plant in (the soundpack) may not.
enum class link_policy { follow, refuse };
// Opens a regular file for reading without ever blocking in the open.
open_result open_regular_file_for_reading(const char* path, FILE** file, int* error,
                                          link_policy links = link_policy::follow);
