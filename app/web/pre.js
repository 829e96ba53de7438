// Runs inside the game's script: gives the page the sound contexts it must
// resume after the first touch (the browser starts them suspended).
Module['reboundAudioContexts'] = function () {
  var out = [];
  if (typeof AL !== 'undefined' && AL.contexts)
    for (var id in AL.contexts)
      if (AL.contexts[id] && AL.contexts[id].audioCtx) out.push(AL.contexts[id].audioCtx);
  return out;
};
