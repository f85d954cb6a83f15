// A page cannot start programs: the browser's libc declares posix_spawnp but has none. Callers
// (opening an address with xdg-open, desktop notifications) see it fail and log that, as on a
// desktop without those programs.
#include <errno.h>
#include <spawn.h>

int posix_spawnp(pid_t* pid, const char* file, const posix_spawn_file_actions_t* actions,
                 const posix_spawnattr_t* attributes, char* const argv[], char* const envp[]) {
  (void)pid, (void)file, (void)actions, (void)attributes, (void)argv, (void)envp;
  return ENOSYS;
}
