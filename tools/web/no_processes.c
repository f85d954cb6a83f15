// A page cannot start programs: the browser's libc declares posix_spawnp but has none. The one
// caller left in a page (desktop notifications) sees it fail and logs that, as on a desktop
// without the program; addresses open in a new tab instead (engine/core/app_services.cpp).
#include <errno.h>
#include <spawn.h>

int posix_spawnp(pid_t* pid, const char* file, const posix_spawn_file_actions_t* actions,
                 const posix_spawnattr_t* attributes, char* const argv[], char* const envp[]) {
  (void)pid, (void)file, (void)actions, (void)attributes, (void)argv, (void)envp;
  return ENOSYS;
}
