#pragma once
// The FUNDEF expense annexes by lines of expense (element lines, cost-centre lines or typed
// lines). Only what the command line needs to answer the choice window is public.

namespace velmar::reports {

// The choice window of the FUNDEF expense annexes 08 and 09 and its buttons, in order.
inline constexpr char kCalculationChoiceTitle[] = "Escolha o tipo de calculo!";
inline constexpr const char* kCalculationChoices[] = {"&Elemento", "Centro &Custo", "&Digitado"};

}  // namespace velmar::reports
