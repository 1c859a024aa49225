#pragma once
// The learning subsystem's registration: its link to the shell (the start and stop of the record
// manager and the content manager through their ports, learning_ports.h) and the links to the score
// client (score_client.h).
void RegisterLearning();
