#include "shell/Register.h"

#include "shell/GlobalVariables.h"
#include "shell/LoadingScreen.h"
#include "shell/StartupComponents.h"

namespace md {

void RegisterShellComponents() {
    auto& r = Registry::Get();
    r.Register<GlobalVariables>("GlobalVariables");
    r.Register<IntroLoading>("IntroLoading");
    r.Register<SplashScene>("SplashScene");
    r.Register<datecheck>("datecheck");
    r.Register<banner>("banner");
    r.Register<LoadingScreen>("LoadingScreen");
}

}  // namespace md
