# The loading scene ignores the back key: the key goes in before the first
# frame, and the app is still there on the menu afterwards.
key back
print scene
wait 0.1
print scene
#> scene MenuSence
#> scene MenuSence
